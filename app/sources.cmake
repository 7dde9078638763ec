list(APPEND APP_SOURCES
  app/settings.cpp
  app/startup.cpp)
