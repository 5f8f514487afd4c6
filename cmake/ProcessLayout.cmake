# What a process of the host holds. With PPDUI_HOST_CARRIES_PLATFORM the host carries
# the platform (with its SQLite and the display frontend) and the C++ runtime in itself,
# so that a command starts without the dynamic loader looking up the runtime's and the
# platform's names by the thousand. The modules the host loads link neither the
# platform library nor the C++ runtime: they find both in the process that loads them
# (the host gives its names to them; a test program has the shared libraries), so a
# process holds one copy of each. The unwinder stays the shared libgcc_s.

# A module the host loads (the driver's module, its print processor). Call it from the
# folder that defines the module, after the folder's other linked C++ targets: the C++
# runtime CMake adds to every link of C++ code is left out of that folder's links.
function(ppdui_loaded_module target)
  if(PPDUI_HOST_CARRIES_PLATFORM)
    # Linked by the C driver, which adds no C++ runtime; its own names are bound to
    # its own definitions; the unwinder is the process's shared libgcc_s.
    set_target_properties(${target} PROPERTIES PPDUI_PLATFORM_IN_PROCESS ON
                          LINKER_LANGUAGE C)
    target_link_options(${target} PRIVATE "LINKER:-Bsymbolic")
    target_link_libraries(${target} PRIVATE gcc_s)
    set(CMAKE_CXX_IMPLICIT_LINK_LIBRARIES "" PARENT_SCOPE)
  endif()
endfunction()

# The host: the platform's objects and the C++ runtime linked in, and their names given
# to the modules it loads (SQLite's kept private). The module's code is linked whole,
# so that every part of the runtime the module uses is in the host.
function(ppdui_carry_platform target)
  if(PPDUI_HOST_CARRIES_PLATFORM)
    set_target_properties(${target} PROPERTIES PPDUI_PLATFORM_IN_PROCESS ON ENABLE_EXPORTS ON)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:ppdui_platform_objects>
                   $<TARGET_OBJECTS:ppdui_display_objects> $<TARGET_OBJECTS:ppdui_sdl_on_demand>)
    target_include_directories(${target} PRIVATE
                               $<TARGET_PROPERTY:ppdui_platform,INTERFACE_INCLUDE_DIRECTORIES>)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,ppdui_module_code>"
                          ${PPDUI_PLATFORM_LIBRARIES})
    target_link_options(${target} PRIVATE ${PPDUI_PLATFORM_LINK_OPTIONS} -static-libstdc++)
  else()
    target_link_libraries(${target} PRIVATE ppdui_module_code ppdui_platform)
  endif()
endfunction()
