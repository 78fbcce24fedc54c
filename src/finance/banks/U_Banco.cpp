#include "finance/banks/U_Banco.h"

#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/banks/U_Banco_Detalhe.h"
#include "finance/banks/detail/Cadastro.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Banco* F_Banco = nullptr;

namespace {

// The columns the registry writes, in the order of the update statements.
const char* const kColunasBancoGravadas[] = {
    "CODIGO_BANCO", "NOME", "HOME_PAGE", "BANCO_CORRESPONDENTE", "REMESSA_PAGAMENTO_ELETRONICO",
    "RETORNO_PAGAMENTO_ELETRONICO", "LEIAUTE_PAGFOR", "CODIGO_ISPB", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR",
    "DENSIDADE_GRAVACAO_PAGFOR", "NUMERO_INICIAL_REMESSA_PAGFOR", "VERSAO_LEIAUTE_LOTE_PAGFOR", "QUANTIDADE_LINHAS",
    "LARGURA", "DIGITO_IMPRESSORA_CHEQUE", "QUANTIDADE_CHEQUES", "IMPRESSAO_OITAVOS", "LINHA_VALOR", "COLUNA_VALOR",
    "LINHA_EXTENSO1", "COLUNA_EXTENSO1", "LINHA_EXTENSO2", "COLUNA_EXTENSO2", "LINHA_NOMINAL", "COLUNA_NOMINAL",
    "LINHA_DATA", "COLUNA_DATA", "LINHA_ANO", "COLUNA_ANO", "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO",
    "DESCRICAO_VENCIMENTO", "ANO_QUANTIDADE_CASAS", "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1_CHEQUE2",
    "COLUNA_EXTENSO2_CHEQUE2", "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA_CHEQUE2", "COLUNA_ANO_CHEQUE2",
    "COLUNA_VALOR_CHEQUE3", "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3",
    "COLUNA_DATA_CHEQUE3", "COLUNA_ANO_CHEQUE3", "TIPO_NUMERACAO_BOLETO", "NUMERO_DOCUMENTO_BOLETO", "TAXA",
    "ENDERECO", "CIDADE", "CEP", "SEQUENCIAL_CONTA_GARANTIDA", "INCIDE_FLUXO", "SEQUENCIAL_CONTA_COBRANCA"};

// Read with the bank for the slip and remittance screens; never written here.
const char* const kColunasBancoLidas[] = {
    "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_BOLETO", "PROCEDURE_IMPRIME_BOLETO", "CODIGO_EMPRESA_BANCO",
    "DIGITO_EMPRESA_BANCO", "POS_ID_TITULO_CODIGO_BARRA", "TAM_ID_TITULO_CODIGO_BARRA", "OBSERVACAO_BOLETO",
    "REMESSA_COBRANCA_ELETRONICA", "RETORNO_COBRANCA_ELETRONICA", "PREFIXO_REMESSA", "EXTENSAO_REMESSA",
    "PREFIXO_RETORNO", "EXTENSAO_RETORNO", "LOCAL_PAGAMENTO", "PREFIXO_BOLETO", "VERSAO_LEIAUTE_ARQUIVO",
    "VERSAO_LEIAUTE_LOTE", "DENSIDADE_GRAVACAO"};

// The value written for a column: the first remittance number is never
// stored empty.
std::string ValorGravadoBanco(const std::string& coluna) {
    if (coluna == "NUMERO_INICIAL_REMESSA_PAGFOR") return "nvl(:NUMERO_INICIAL_REMESSA_PAGFOR,1)";
    return ":" + coluna;
}

// The defaults of a new bank: zero for the cheque items (the due date's
// position stays empty), "BOM PARA " before the due date, four year digits.
struct PadraoBanco {
    const char* Coluna;
    const char* Texto;  // nullptr: the number
    double Numero;
};
const PadraoBanco kPadroesBanco[] = {
    {"BANCO_CORRESPONDENTE", nullptr, 0}, {"LEIAUTE_PAGFOR", "CNAB 240", 0},
    {"NUMERO_INICIAL_REMESSA_PAGFOR", "1", 0}, {"QUANTIDADE_LINHAS", nullptr, 0}, {"LARGURA", nullptr, 0},
    {"QUANTIDADE_CHEQUES", nullptr, 0}, {"IMPRESSAO_OITAVOS", nullptr, 0}, {"LINHA_VALOR", nullptr, 0},
    {"COLUNA_VALOR", nullptr, 0}, {"LINHA_EXTENSO1", nullptr, 0}, {"COLUNA_EXTENSO1", nullptr, 0},
    {"LINHA_EXTENSO2", nullptr, 0}, {"COLUNA_EXTENSO2", nullptr, 0}, {"LINHA_NOMINAL", nullptr, 0},
    {"COLUNA_NOMINAL", nullptr, 0}, {"LINHA_DATA", nullptr, 0}, {"COLUNA_DATA", nullptr, 0},
    {"LINHA_ANO", nullptr, 0}, {"COLUNA_ANO", nullptr, 0}, {"DESCRICAO_VENCIMENTO", "BOM PARA ", 0},
    {"ANO_QUANTIDADE_CASAS", nullptr, 4}, {"COLUNA_VALOR_CHEQUE2", nullptr, 0},
    {"COLUNA_EXTENSO1_CHEQUE2", nullptr, 0}, {"COLUNA_EXTENSO2_CHEQUE2", nullptr, 0},
    {"COLUNA_NOMINAL_CHEQUE2", nullptr, 0}, {"COLUNA_DATA_CHEQUE2", nullptr, 0}, {"COLUNA_ANO_CHEQUE2", nullptr, 0},
    {"COLUNA_VALOR_CHEQUE3", nullptr, 0}, {"COLUNA_EXTENSO1_CHEQUE3", nullptr, 0},
    {"COLUNA_EXTENSO2_CHEQUE3", nullptr, 0}, {"COLUNA_NOMINAL_CHEQUE3", nullptr, 0},
    {"COLUNA_DATA_CHEQUE3", nullptr, 0}, {"COLUNA_ANO_CHEQUE3", nullptr, 0}, {"TIPO_NUMERACAO_BOLETO", "B", 0},
    {"NUMERO_DOCUMENTO_BOLETO", "T", 0}};

}  // namespace

TF_Banco::TF_Banco(rtl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Banco");
    SetCaption("Banco");
    Width = 640;
    Height = 480;
    ClearOnFree(F_Banco);

    std::string colunas, insereColunas, insereValores, altera;
    for (const char* c : kColunasBancoGravadas) {
        const std::string sep = colunas.empty() ? "" : ", ";
        colunas += sep + "B." + c;
        insereColunas += sep + c;
        insereValores += sep + ValorGravadoBanco(c);
        altera += sep + c + " = " + ValorGravadoBanco(c);
    }
    for (const char* c : kColunasBancoLidas) colunas += std::string(", B.") + c;

    Q_Banco = Make<db::TQuery>(this, "Q_Banco");
    Q_Banco->SetDatabaseName("Data_Base");
    Q_Banco->SetCachedUpdates(true);
    Q_Banco->SQL().Add("SELECT * FROM (");
    Q_Banco->SQL().Add("SELECT /*PRG# 3466*/ " + colunas + ", C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE");
    Q_Banco->SQL().Add("  FROM KORVA_FIN.BANCO B, KORVA_FIN.CONTA_CORRENTE C");
    Q_Banco->SQL().Add(" WHERE C.SEQUENCIAL_CONTA_CORRENTE(+) = B.SEQUENCIAL_CONTA_CORRENTE");
    Q_Banco->SQL().Add(")");
    Q_Banco->SQL().Add("ORDER BY CODIGO_BANCO");
    UpdateSQL1 = Make<db::TUpdateSQL>(this, "UpdateSQL1");
    UpdateSQL1->InsertSQL().Add("INSERT /*PRG# 3466*/ INTO KORVA_FIN.BANCO (" + insereColunas + ")");
    UpdateSQL1->InsertSQL().Add("VALUES (" + insereValores + ")");
    UpdateSQL1->ModifySQL().Add("UPDATE /*PRG# 3466*/ KORVA_FIN.BANCO SET " + altera);
    UpdateSQL1->ModifySQL().Add(" WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    UpdateSQL1->DeleteSQL().Add("DELETE /*PRG# 3466*/ FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    Q_Banco->SetUpdateObject(UpdateSQL1);
    DS_Banco = Make<db::TDataSource>(this, "DS_Banco");
    DS_Banco->SetDataSet(Q_Banco);

    DBGrid1 = banks_detail::Grade(this, this, "DBGrid1", DS_Banco);
    banks_detail::Coluna(DBGrid1, "CODIGO_BANCO", "Código", 60);
    banks_detail::Coluna(DBGrid1, "NOME", "Nome", 300);
    banks_detail::Coluna(DBGrid1, "HOME_PAGE", "Home Page", 220);
    Grid = DBGrid1;
    B_Print->SetEnabled(true);

    OnCreate = rtl::Bind(this, &TF_Banco::FormCreate);
    OnDestroy = rtl::Bind(this, &TF_Banco::FormDestroy);
    B_Novo->OnClick = rtl::Bind(this, &TF_Banco::B_NovoClick);
    B_Altera->OnClick = rtl::Bind(this, &TF_Banco::B_AlteraClick);
    B_Exclui->OnClick = rtl::Bind(this, &TF_Banco::B_ExcluiClick);
    B_Print->OnClick = rtl::Bind(this, &TF_Banco::B_PrintClick);
    DBGrid1->OnDblClick = rtl::Bind(this, &TF_Banco::DBGrid1DblClick);
    DBGrid1->OnTitleClick = [this](TColumn* Column) { OnCliqueTitulo(Column); };
    Q_Banco->AfterInsert = rtl::Bind(this, &TF_Banco::Q_BancoAfterInsert);
    Q_Banco->BeforePost = rtl::Bind(this, &TF_Banco::Q_BancoBeforePost);
}

void TF_Banco::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = Q_Banco;
    vcl::CreateForm<TF_Banco_Detalhe>(this, F_Banco_Detalhe);
}

void TF_Banco::FormDestroy(rtl::TObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    rtl::TComponent::FreeAndNil(F_Banco_Detalhe);
}

void TF_Banco::B_NovoClick(rtl::TObject*) { F_Banco_Detalhe->NovoRegistro(Q_Banco); }

void TF_Banco::B_AlteraClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    F_Banco_Detalhe->AlteraRegistro(Q_Banco);
}

void TF_Banco::B_ExcluiClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    F_Banco_Detalhe->ExcluiRegistro(Q_Banco);
}

void TF_Banco::B_PrintClick(rtl::TObject* Sender) {
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(Sender);
}

void TF_Banco::DBGrid1DblClick(rtl::TObject*) { B_Altera->Click(); }

void TF_Banco::Q_BancoAfterInsert(db::TDataSet& DataSet) {
    for (const PadraoBanco& p : kPadroesBanco) {
        if (p.Texto) DataSet.FieldByName(p.Coluna).SetAsString(p.Texto);
        else DataSet.FieldByName(p.Coluna).SetAsFloat(p.Numero);
    }
}

void TF_Banco::Q_BancoBeforePost(db::TDataSet& DataSet) {
    // Read as an integer: an empty number counts as 0.
    db::TField& numero = DataSet.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR");
    if (rtl::Trim(numero.AsString()).empty() || numero.AsInteger() < 1) numero.SetAsString("1");
}

namespace U_Banco {

void CadastrarBancos() {
    banks_detail::MostraELibera(vcl::CreateForm<TF_Banco>(vcl::Application, F_Banco));
}

}  // namespace U_Banco
