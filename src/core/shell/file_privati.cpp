/*
 * Masks the group and other permission bits of everything the process creates.
 */
#include "shell/file_privati.h"

#include <sys/stat.h>

namespace file_privati {

void imposta() {
    ::umask(077);
}

}  // namespace file_privati
