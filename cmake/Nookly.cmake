# nookly_leave_out_own_folders(LIST): drops from LIST the files of every folder
# below the calling one that has a CMakeLists.txt of its own, so a view with a
# library of its own can live inside the layer that shows it.
function(nookly_leave_out_own_folders var)
  file(GLOB_RECURSE own CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(kept ${${var}})
  foreach(list_file ${own})
    get_filename_component(folder ${list_file} DIRECTORY)
    list(FILTER kept EXCLUDE REGEX "^${folder}/")
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# nookly_layer(NAME [LINK targets...])
# A static library of every .cpp/.h below the calling folder (and .qrc files),
# so that adding a file never needs an edit here.
function(nookly_layer name)
  cmake_parse_arguments(L "" "" "LINK" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$|\\.h$|\\.qrc$")
  nookly_leave_out_own_folders(srcs)
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_LINK})
  else()
    # A layer that holds no code yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_LINK})
  endif()
endfunction()

# nookly_tests(NAME [APP core|widgets] [SERIAL gtest-filter] [LINK targets...]): one
# GoogleTest binary of every .cpp in the calling folder, with the shared test main
# (offscreen Qt platform by default). APP gives the program one shared application
# object of that kind for its whole run. Tests matching SERIAL run alone: they time a real
# program, and a machine full of other sanitized tests would time the machine.
function(nookly_tests name)
  cmake_parse_arguments(L "" "APP;SERIAL" "LINK" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  nookly_leave_out_own_folders(srcs)
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    return()
  endif()
  if(L_APP)
    list(APPEND srcs ${PROJECT_SOURCE_DIR}/tests/support/TestApp.cpp)
  endif()
  add_executable(${name} ${srcs})
  if(L_APP STREQUAL "widgets")
    target_compile_definitions(${name} PRIVATE NOOKLY_TEST_WIDGETS=1)
  endif()
  target_compile_definitions(${name} PRIVATE NOOKLY_TEST_NAME="${name}")
  target_link_libraries(${name} PRIVATE nookly_test_support ${L_LINK})
  target_compile_definitions(${name} PRIVATE NOOKLY_BINARY="$<TARGET_FILE:nookly>")
  add_dependencies(${name} nookly)
  # The sanitizers' options are built into the test main (a list here would
  # reach ctest as separate properties and be lost). Listing the tests loads a
  # sanitized program of a few hundred MB, about a second of work on an idle
  # machine and many on a busy one; ctest's default of 5 s would fail the whole
  # run there before any test starts, so the limit only catches a program that
  # hangs.
  set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300)
  if(L_SERIAL)
    gtest_discover_tests(${name} ${discovery} TEST_FILTER "-${L_SERIAL}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    gtest_discover_tests(${name} ${discovery} TEST_FILTER "${L_SERIAL}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${name} ${discovery}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
