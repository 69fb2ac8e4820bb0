// Linked with one layer whole and the layers below it: the link is the check.
int main() { return 0; }
