# One folder under src/ is one library. qorin_layer() builds it from the folder's own sources and ties it
# to the layering check, which the build runs before compiling any layer.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(QORIN_LAYER_STAMP ${CMAKE_BINARY_DIR}/layers.ok)
file(GLOB_RECURSE QORIN_ALL_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.c)
add_custom_command(
  OUTPUT ${QORIN_LAYER_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/check_layers.py
          ${CMAKE_SOURCE_DIR}/cmake/layers.txt ${CMAKE_SOURCE_DIR}/src ${QORIN_LAYER_STAMP}
  DEPENDS ${QORIN_ALL_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/layers.txt ${CMAKE_SOURCE_DIR}/cmake/check_layers.py
  COMMENT "Checking the layering of src/")
add_custom_target(qorin_layer_check DEPENDS ${QORIN_LAYER_STAMP})

# qorin_layer(TARGET name [SHARED|EXECUTABLE] [QT] [LINK targets...] [PCH headers...] [EXCLUDE files...])
# Sources are the .cpp/.c/.h/.qrc files of the calling folder (not of its subfolders). QT runs moc and rcc.
function(qorin_layer)
  cmake_parse_arguments(L "SHARED;EXECUTABLE;QT" "TARGET" "LINK;PCH;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(ex IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(L_EXECUTABLE)
    add_executable(${L_TARGET} ${sources})
  elseif(L_SHARED)
    add_library(${L_TARGET} SHARED ${sources})
  else()
    add_library(${L_TARGET} STATIC ${sources})
  endif()
  target_include_directories(${L_TARGET} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(L_LINK)
    target_link_libraries(${L_TARGET} PUBLIC ${L_LINK})
  endif()
  if(L_PCH)
    target_precompile_headers(${L_TARGET} PRIVATE ${L_PCH})
  endif()
  if(L_EXECUTABLE OR L_SHARED)
    install(TARGETS ${L_TARGET} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
  if(L_QT)
    set_target_properties(${L_TARGET} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
  add_dependencies(${L_TARGET} qorin_layer_check)
endfunction()

# qorin_tests(NAME name [QT] [OWN_MAIN] LINK targets...): one test program from the .cpp files of the calling
# folder; OWN_MAIN for a program that brings its main (a QApplication, say).
function(qorin_tests)
  cmake_parse_arguments(T "QT;OWN_MAIN" "NAME;LIBRARY_PATH" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${T_NAME} ${sources})
  if(T_QT)
    set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LINK} qorin_test_support GTest::gtest GTest::gmock)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE QORIN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(QORIN_SANITIZE)
    target_sources(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/sanitizer_pins_posix.cpp)
  endif()
  # A program that loads a library by name from outside the library folder needs the folder on the search
  # path under the sanitizer, whose dlopen does not search the program's own run path.
  if(QORIN_SANITIZE AND T_LIBRARY_PATH)
    set(search ENVIRONMENT_MODIFICATION "LD_LIBRARY_PATH=path_list_prepend:${T_LIBRARY_PATH}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 ${search})
endfunction()
