#pragma once
// The opening of the question-bank benchmarks' data: a new bank holding one subject.
#include <string>

#include "document/exam/bank/esqbank.h"

// Makes the bank with one subject ("S"), whose item goes to subject; false, with the reason in
// error, when it could not be made.
inline bool CreateWithOneSubject(esQBank& bank, esQItem& subject, std::string& error)
{
    esQSubject made;
    made.m_strName = u"S";
    if (bank.Create(0, u"Bench") && bank.InsertSubject(&subject, made)) return true;
    error = "the bank is not made";
    return false;
}
