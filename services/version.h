// services/version.h - the product version every program names (the banner says it too).
#pragma once

constexpr char ProductVersion[] = TACTIKO_VERSION;
