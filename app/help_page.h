// The web address of the product's help page, named at the end of the About
// text. It is fixed when the program is built (VORTANE_HELP_PAGE_ADDRESS).
#pragma once

namespace vortane {

extern const char* const HelpPageAddress;

}  // namespace vortane
