#pragma once
// A table's case named by the sentence that says what it is, as a test's name: each word
// begun in capitals and joined to the next ("a note deleted while another user changes
// it" gives "ANoteDeletedWhileAnotherUserChangesIt"); what is not an ASCII letter or
// digit only parts the words.
#include <cctype>
#include <string>

inline std::string CaseName(const char* sentence)
{
    std::string name;
    bool upper = true;
    for (const char* p = sentence; *p; ++p) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (std::isalnum(ch) && ch < 128) {
            name += upper ? char(std::toupper(ch)) : char(ch);
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}
