#pragma once
// Code fields are upper case: what is typed or pasted into the edit turns upper case at once.
class QLineEdit;

void setUpperCase(QLineEdit *edit);
