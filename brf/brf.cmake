# tactiko-brf: BRF export and import, built from the same library.
