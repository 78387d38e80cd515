// Keeps the library non-empty until its first format lands.
