#pragma once

class ResultTableModel;
class QObject;

// The columns both asset lists show; the list by account starts with the account number.
ResultTableModel *Asset_List_Model(bool withAccount, QObject *parent);
