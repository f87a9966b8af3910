// Compiled only to make the precompiled headers that the libraries and
// tests reuse (cmake/Tavelon.cmake).
