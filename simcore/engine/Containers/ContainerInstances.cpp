// Explicit instances of the kvl containers for the element types this library uses.
