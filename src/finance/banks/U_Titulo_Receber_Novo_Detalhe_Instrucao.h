#pragma once
// "Detalhes Instrução": one collection instruction of a receivable title. It
// edits the current row of the title detail's instruction query; the detail
// hands in that query's data source and its own title query (whose state
// decides the date), and owns the row's defaults and checks.
#include <string>

#include "foundation/C_DetailGrid2.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBText;
class TLabel;
class TSpeedButton;
}  // namespace vcl

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    VCL_CLASS(TF_Titulo_Receber_Novo_Detalhe_Instrucao, TF_DetailGrid2)
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Instrucao(rtl::TComponent* AOwner);

    vcl::TLabel* Label1 = nullptr;           // "Data"
    vcl::TDBDateEdit* DBDateEdit1 = nullptr; // DATA
    vcl::TLabel* Label2 = nullptr;           // "Instrução"
    vcl::TDBEdit* DBEdit1 = nullptr;         // CODIGO_INSTRUCAO_COBRANCA
    vcl::TSpeedButton* b_instrucao = nullptr;
    vcl::TDBText* DBText1 = nullptr;         // DESCRICAO
    vcl::TLabel* Label3 = nullptr;           // "Complemento"
    vcl::TDBEdit* DBEdit2 = nullptr;         // COMPLEMENTO
    vcl::TLabel* Label4 = nullptr;           // "Observação"
    vcl::TDBMemo* DBMemo1 = nullptr;         // OBSERVACAO

    // Binds the controls to the instruction rows and keeps the title query.
    void Liga(db::TDataSource* DSQ_Instrucao_Titulo, db::TQuery* Titulo);

    void FormShow(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void DBEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_instrucaoClick(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);

private:
    db::TDataSource* Fonte = nullptr;
    db::TQuery* QTitulo = nullptr;
    db::TDataSet* Registro() const;
};

extern TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao;

namespace U_Titulo_Receber_Novo_Detalhe_Instrucao {
// The refusal of an instruction the connected user may not give, naming the
// user and the instruction (every screen that records instructions says it).
std::string SemPermissao(const std::string& DescricaoInstrucao);
}  // namespace U_Titulo_Receber_Novo_Detalhe_Instrucao
