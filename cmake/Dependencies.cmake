# Every library comes from Debian's packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)

if(TYCOON_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TYCOON_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Debian's BulletConfig.cmake carries a relative include path, so the headers
# and libraries are found by hand.
find_path(BULLET_INCLUDE_DIR btBulletCollisionCommon.h PATH_SUFFIXES bullet)
find_library(BULLET_COLLISION_LIB BulletCollision)
find_library(BULLET_LINEARMATH_LIB LinearMath)
if(BULLET_INCLUDE_DIR AND BULLET_COLLISION_LIB AND BULLET_LINEARMATH_LIB)
  add_library(tycoon_bullet INTERFACE)
  target_include_directories(tycoon_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIR})
  target_link_libraries(tycoon_bullet INTERFACE ${BULLET_COLLISION_LIB} ${BULLET_LINEARMATH_LIB})
endif()

# Recast/Detour 1.5.1 ships neither a CMake nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(RECAST_LIB Recast)
find_library(DETOUR_LIB Detour)
find_library(DETOUR_CROWD_LIB DetourCrowd)
if(RECAST_INCLUDE_DIR AND RECAST_LIB AND DETOUR_LIB AND DETOUR_CROWD_LIB)
  add_library(tycoon_recast INTERFACE)
  target_include_directories(tycoon_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
  target_link_libraries(tycoon_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
endif()
