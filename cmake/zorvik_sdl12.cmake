# SDL 1.2, for the two display tests on it (fbsweep, vsyncbar) and the
# surface turn they use. Its -dev package cannot be installed for two
# architectures at once, so a cross build makes them only where pkg-config
# finds SDL 1.2 for the target (ZORVIK_SDL12_FOUND); a native build needs it.
if(CMAKE_CROSSCOMPILING)
  pkg_check_modules(ZORVIK_SDL12 IMPORTED_TARGET GLOBAL sdl)
  if(NOT ZORVIK_SDL12_FOUND)
    message(STATUS "no SDL 1.2 for ${CMAKE_SYSTEM_PROCESSOR}: fbsweep and vsyncbar are left out")
  endif()
else()
  pkg_check_modules(ZORVIK_SDL12 REQUIRED IMPORTED_TARGET GLOBAL sdl)
endif()
