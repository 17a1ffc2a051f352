add_compile_options(-Wall -Wextra -Werror)
# GCC 12 at -O3 reports -Wrestrict inside libstdc++'s own std::string
# concatenation (an overlap it cannot prove), so a Release build would
# fail on code that is correct; the warning stays on for every other
# compiler and build type.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<CONFIG:Release>:-Wno-restrict>)
endif()
