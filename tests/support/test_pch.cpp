// Builds the header image every test binary shares; nothing else.
