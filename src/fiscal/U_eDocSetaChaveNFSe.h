#pragma once
// "Informe Chave NFSe": the key of an NFS-e that the town hall accepted but
// did not hand back, typed from the town hall's site and written straight
// into the document-manager server's RPS table, so that its resolve takes
// the RPS up again.
#include <memory>
#include <string>

#include "foundation/C_Filter.h"

namespace db {
class TDatabase;
class TQuery;
}  // namespace db
namespace vcl {
class TEdit;
class TLabel;
}  // namespace vcl

class TF_eDocSetaChaveNFSe : public TFilter {
    VCL_CLASS(TF_eDocSetaChaveNFSe, TFilter)
public:
    explicit TF_eDocSetaChaveNFSe(rtl::TComponent* AOwner);

    vcl::TLabel* Label1 = nullptr;
    vcl::TEdit* edNFSe = nullptr;  // filled by the caller
    // The company's CNPJ (digits) and the note's series, filled by the caller
    // too: the server keeps the RPS of every company and series in one table.
    std::string cnpj;
    std::string serie;
    vcl::TLabel* Label2 = nullptr;
    vcl::TEdit* edChave = nullptr;
    vcl::TLabel* Label3 = nullptr;
    // The server's database as the workstation's data source "EdocNFSe"
    // reaches it; when a database of that name is already registered it is
    // the one used.
    db::TDatabase* Database1 = nullptr;
    db::TQuery* Q_SetaChave = nullptr;

    // The key (8 characters at least) applied to the company's rejected RPS
    // of the number and series; when there is none, a warning and the dialog
    // closes as by Cancel.
    void B_OKClick(rtl::TObject* Sender);
};

extern TF_eDocSetaChaveNFSe* F_eDocSetaChaveNFSe;
