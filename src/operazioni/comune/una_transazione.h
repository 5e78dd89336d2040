#pragma once

#include "archivio/transazione.h"

#include <type_traits>
#include <utility>

// Runs `scrivi` as one transaction (or inside the caller's, which it joins) and
// returns what it returned: committed when it returns, undone when it throws.
template <typename Scrittura>
auto inUnaTransazione(Database& archivio, Scrittura&& scrivi) {
    Transazione t(archivio);
    if constexpr (std::is_void_v<decltype(scrivi())>) {
        scrivi();
        t.conferma();
    } else {
        auto esito = scrivi();
        t.conferma();
        return esito;
    }
}
