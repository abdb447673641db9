// Puts the whole process on the classic "C" locale so no number is ever formatted differently.
#include <clocale>
#include <locale>

#include "platform/Format.h"

namespace engine {

void UseClassicLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

}  // namespace engine
