#pragma once
// The observation text of the documents selected in a fiscal-document
// manager, written to every selected outbound note, inbound note or CT-e in
// one transaction.
#include <string>

#include "foundation/C_DetailGrid5.h"

class IImplementsEdoc;
namespace db {
class TDatabase;
class TDataSource;
}  // namespace db
namespace vcl {
class TDBMemo;
class TLabel;
}  // namespace vcl

class TF_eDocObservacao : public TF_DetailGrid5 {
    VCL_CLASS(TF_eDocObservacao, TF_DetailGrid5)
public:
    explicit TF_eDocObservacao(rtl::TComponent* AOwner);

    vcl::TLabel* Label1 = nullptr;
    vcl::TDBMemo* DBMemo1 = nullptr;

    void prc_set_database(db::TDatabase* p_database);
    // Also binds the memo.
    void prc_set_dsObservacoes(db::TDataSource* p_dataSource);
    void prc_set_situacaoDocumento(const std::string& p_situacao);
    void prc_set_telaEdoc(IImplementsEdoc* p_telaEdoc);
    // "ne" inbound note, "ct" CT-e, "mdf" the manifest of the rows' ID_MDFE,
    // anything else outbound note.
    void prc_set_tipoObservacao(const std::string& p_tipoObservacao);

    void FormShow(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void gravaObservacoes();
    void gravaObservacaoMDFe();

private:
    db::TDatabase* _database = nullptr;
    db::TDataSource* _dataSource = nullptr;
    std::string _situacao;
    IImplementsEdoc* _telaEdoc = nullptr;
    std::string _tipoObservacao;
};

extern TF_eDocObservacao* F_eDocObservacao;
