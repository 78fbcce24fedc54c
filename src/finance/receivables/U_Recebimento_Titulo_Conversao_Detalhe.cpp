// One destination title of a conversion: its boxes bound to the conversion
// screen's destination query, the eight code lookups with their exits, the
// due-date copy and the discount date rule.
#include "finance/receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/U_Recebimento_Titulo_Conversao.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using U_Recebimento_Titulo_Banco::kF3;
namespace rd = receivables_detail;

// Edits one row of the conversion screen's destination query through boxes bound to its data
// source. A single table, kCodigos, drives the code lookups: F3 in a box clicks its button, the
// button opens the global search, the chosen code is written to the row, and CodigoExit then
// fetches the matching name. Leaving a box by hand runs the same exit. Grava hands the row to the
// shared save routine, and posting it runs the checks the conversion screen attached to the query.
// The conversion screen must be alive while the dialog is in use.
TF_Recebimento_Titulo_Conversao_Detalhe* F_Recebimento_Titulo_Conversao_Detalhe = nullptr;

namespace {

using Conversao = TF_Recebimento_Titulo_Conversao_Detalhe;

// Reaches the query through the global form. The constructor goes by its owner instead, as it runs
// while the conversion screen is itself still being constructed.
db::TQuery& Destino() { return *F_Recebimento_Titulo_Conversao->Q_Titulo_Destino; }
// Fields can be written in these two states; a write in browse state would raise an error.
bool EditandoDestino() {
    const db::TDataSetState s = Destino().State();
    return s == db::dsEdit || s == db::dsInsert;
}

// A code box with its lookup: the lookup's statement, the column it
// returns and whether it searches by the typed words; on exit, the name
// looked up from `tabela` goes into the column `nome` (only while the
// title is edited) or into the label `rotulo` (always).
struct Codigo {
    // Pointers to members, so that one constant table can describe the controls before any dialog
    // exists. The handlers resolve them with this->*.
    vcl::TDBEdit* Conversao::*Caixa;
    vcl::TSpeedButton* Conversao::*Botao;
    // Set exactly where Nome is null, as for company and bank. CodigoExit relies on that when it
    // dereferences the label.
    vcl::TLabel* Conversao::*Rotulo;
    const char* Coluna;
    // Null for the commitment, whose statement depends on the chart of accounts and the company
    // and is built by PesquisaEmpenho.
    const char* Pesquisa;
    // Position of the code in the select list, counted from 1: it is 2 where the description comes
    // first, and 1 for the collection kind, which selects its code first.
    int Resultado;
    // Has to agree with the statement: true where it contains :wordsearch, false for the title
    // kind and the currency, which list all their rows.
    bool Palavras;
    const char* Tabela;
    const char* CampoNome;
    const char* CampoChave;
    const char* Nome;  // the column of the destination query, or nullptr for the label
};
// A further lookup needs a row here, plus its box and button created in the constructor before the
// loop that attaches the handlers. Coluna and Nome must be fields of the destination query. When
// no name column is given, the name goes to the label.
const Codigo kCodigos[] = {
    {&Conversao::DBEdit_Local, &Conversao::b_local, nullptr, "CODIGO_EMPRESA_LOCAL",
     "SELECT razao_social \"Empresa\", codigo_empresa \"Código\" FROM KORVA_FIS.EMPRESA\nWHERE razao_social like :wordsearch\n"
     "  AND KORVA.PERMISSAO_EMPRESA(Empresa.Codigo_Empresa)=1 ",
     2, true, "KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
    {&Conversao::DBEdit_Empresa, &Conversao::b_empresa, &Conversao::Label_Empresa, "CODIGO_EMPRESA",
     "SELECT razao_social \"Empresa\", codigo_empresa \"Código\" FROM KORVA_FIS.EMPRESA\nWHERE razao_social like :wordsearch\n"
     "  AND KORVA.PERMISSAO_EMPRESA(Empresa.Codigo_Empresa)=1 ",
     2, true, "KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", nullptr},
    {&Conversao::DBEdit_Especie, &Conversao::b_especie, nullptr, "CODIGO_ESPECIE",
     "SELECT descricao \"Descrição\", Codigo_especie \"Código\" FROM KORVA_FIN.ESPECIE_TITULO\n  ORDER BY descricao", 2,
     false, "KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO"},
    {&Conversao::DBEdit_Representante, &Conversao::b_representante, nullptr, "CODIGO_REPRESENTANTE",
     "SELECT razao_social \"Razão Social\", codigo_representante \"Código\" FROM KORVA_FIN.REPRESENTANTE\n"
     "WHERE razao_social like :wordsearch",
     2, true, "KORVA_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE"},
    {&Conversao::DBEdit_Empenho, &Conversao::b_empenho, nullptr, "CODIGO_EMPENHO", nullptr, 2, true, "KORVA_GER.EMPENHO", "DESCRICAO",
     "CODIGO_EMPENHO", "DESCRICAO_EMPENHO"},
    {&Conversao::DBEdit_EspecieCobranca, &Conversao::b_especie_cobranca, nullptr, "ID_ESPECIE_COBRANCA",
     "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIN.ESPECIE_COBRANCA\n"
     " WHERE DESCRICAO like :wordsearch ",
     1, true, "KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA"},
    {&Conversao::DBEdit_Banco, &Conversao::b_banco, &Conversao::Label_Banco, "CODIGO_BANCO",
     "SELECT Nome \"Nome\", codigo_banco \"Código\" FROM KORVA_FIN.BANCO\nWHERE nome like :wordsearch", 2, true,
     "KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", nullptr},
    {&Conversao::DBEdit_Indice, &Conversao::b_indice, nullptr, "CODIGO_INDICE",
     "SELECT descricao \"Descricao\", codigo_indice \"Código\" FROM KORVA_FIN.INDICE", 2, false, "KORVA_FIN.INDICE",
     "DESCRICAO", "CODIGO_INDICE", "DESCRICAO_INDICE"},
};

// The commitments a destination title may carry: revenue or non-operating
// groups; on the unified chart, leaf ledger accounts of the company or of
// one it is a branch of.
std::string PesquisaEmpenho(int plano, double empresa) {
    // The select is wrapped as X so that the account table can be joined on the alias "Código"
    // when needed, and the ordering works with or without that join.
    std::string sql =
        " SELECT X.* FROM( \n"
        "SELECT empenho.descricao \"Descrição\", empenho.codigo_empenho \"Código\"\n"
        "  FROM korva_ger.empenho, korva_ger.grupo_empenho\n"
        " WHERE grupo_empenho.codigo_grupo_empenho = empenho.codigo_grupo_empenho\n"
        " AND grupo_empenho.tipo in ('R','I') \n"
        " AND empenho.descricao like :wordsearch\n"
        ")X ";
    // Adds the ledger conditions for the unified chart. BeforePost on the conversion screen tests
    // the commitment again, which also covers a code typed without this search.
    if (plano == 1) {
        // The company arrives as a double and is made a whole number before it enters the text, so
        // 3.0 is written as 3 in both places.
        const std::string e = rtl::IntToStr(int64_t(empresa));
        sql += ", KORVA_FIS.CONTA_CONTABIL cc\n WHERE X.\"Código\" = cc.conta\n"
               "   AND (cc.codigo_empresa = " + e +
               " OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f WHERE f.codigo_empresa_filial = " +
               e + "))\n  AND korva_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0";
    }
    // Stands outside the condition because the ORDER BY has to follow the optional WHERE part.
    return sql + "\n ORDER BY X.\"Código\"";
}

}  // namespace

// Lays out the boxes with small helpers, binds them to the owner's data source and attaches the
// lookup handlers from the table. It reads the owner's data source, so the owner must have created
// that before creating this dialog.
TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(rtl::TComponent* AOwner)
    : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Recebimento_Titulo_Conversao_Detalhe");
    SetCaption("Detalhes Recebimento");
    Width = 640;
    Height = 480;
    ClearOnFree(F_Recebimento_Titulo_Conversao_Detalhe);
    auto* painel = Make<TPanel>(this, this, "Panel1").Align(alClient).Get();
    // Created by the conversion screen, whose destination titles it edits.
    auto* conversao = dynamic_cast<TF_Recebimento_Titulo_Conversao*>(AOwner);
    // With an owner of another class the boxes are still created but have no data source.
    db::TDataSource* ds = conversao ? conversao->DS_Titulo_Destino : nullptr;
    // Numbers the labels Label1, Label2 and so on, as component names must be unique within one
    // owner.
    int n = 0;
    auto rotulo = [&](const char* texto, int left, int top) {
        return Make<TLabel>(this, painel, "Label" + rtl::IntToStr(++n)).Caption(texto).Pos(left, top).Get();
    };
    // The first argument is a null pointer that is not read; its type alone selects the control. A
    // null TDBDateEdit pointer yields a date box, a null TDBEdit pointer a plain one.
    auto caixa = [&](auto* tipo, const char* nome, const char* campo, int left, int top, int width) {
        using T = std::remove_pointer_t<decltype(tipo)>;
        T* c = Make<T>(this, painel, nome).Bounds(left, top, width, 21).Get();
        c->SetDataSource(ds);
        c->SetDataField(campo);
        return c;
    };
    auto botao = [&](const char* nome, int left, int top) {
        return Make<TSpeedButton>(this, painel, nome).Caption("...").Bounds(left, top, 22, 21).Get();
    };
    // Name boxes show a column that CodigoExit fills from the code, so they are closed to typing.
    auto nome = [&](const char* nomeCaixa, const char* campo, int left, int top) {
        TDBEdit* e = caixa(static_cast<TDBEdit*>(nullptr), nomeCaixa, campo, left, top, 220);
        rd::Escrita(e, false);
    };
    rotulo("Local", 8, 8);
    DBEdit_Local = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Local", "CODIGO_EMPRESA_LOCAL", 8, 24, 50);
    b_local = botao("b_local", 60, 24);
    nome("DBEdit_NomeLocal", "RAZAO_SOCIAL_EMPRESA_ORIGEM", 86, 24);
    rotulo("Empresa", 320, 8);
    DBEdit_Empresa = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Empresa", "CODIGO_EMPRESA", 320, 24, 50);
    b_empresa = botao("b_empresa", 372, 24);
    Label_Empresa = Make<TLabel>(this, painel, "Label_Empresa").Caption("").Pos(400, 28).Get();
    rotulo("Número", 8, 52);
    DBEdit_Numero = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Numero", "NUMERO_TITULO", 8, 68, 100);
    rotulo("Chave", 116, 52);
    DBEdit_Chave = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Chave", "SEQUENCIAL_TITULO_RECEBER", 116, 68, 90);
    // The key is assigned by the conversion screen when the title is inserted, and the customer
    // below is copied from the origin row; neither is meant to be typed.
    rd::Escrita(DBEdit_Chave, false);
    rotulo("Cliente", 214, 52);
    DBEdit_Cliente = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Cliente", "CODIGO_CLIENTE", 214, 68, 70);
    rd::Escrita(DBEdit_Cliente, false);
    Label_Cliente = Make<TLabel>(this, painel, "Label_Cliente").Caption("").Pos(290, 72).Get();
    // This label is kept in a member because FormShow changes its text to suit the chart of
    // accounts.
    Label_Empenho = rotulo("Empenho", 8, 96);
    DBEdit_Empenho = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Empenho", "CODIGO_EMPENHO", 8, 112, 70);
    b_empenho = botao("b_empenho", 80, 112);
    nome("DBEdit_DescricaoEmpenho", "DESCRICAO_EMPENHO", 106, 112);
    rotulo("Espécie", 340, 96);
    DBEdit_Especie = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Especie", "CODIGO_ESPECIE", 340, 112, 50);
    b_especie = botao("b_especie", 392, 112);
    nome("DBEdit_DescricaoEspecie", "DESCRICAO_ESPECIE_TITULO", 418, 112);
    rotulo("Agente", 8, 140);
    DBEdit_Representante = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Representante", "CODIGO_REPRESENTANTE", 8, 156, 70);
    b_representante = botao("b_representante", 80, 156);
    nome("DBEdit_NomeRepresentante", "RAZAO_SOCIAL_REPRESENTANTE", 106, 156);
    rotulo("Espécie Cobrança", 340, 140);
    DBEdit_EspecieCobranca =
        caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_EspecieCobranca", "ID_ESPECIE_COBRANCA", 340, 156, 50);
    b_especie_cobranca = botao("b_especie_cobranca", 392, 156);
    nome("DBEdit_DescricaoEspecieCobranca", "DESCRICAO_ESPECIE_COBRANCA", 418, 156);
    rotulo("Banco", 8, 184);
    DBEdit_Banco = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Banco", "CODIGO_BANCO", 8, 200, 50);
    b_banco = botao("b_banco", 60, 200);
    Label_Banco = Make<TLabel>(this, painel, "Label_Banco").Caption("").Pos(88, 204).Get();
    rotulo("Moeda", 340, 184);
    DBEdit_Indice = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Indice", "CODIGO_INDICE", 340, 200, 50);
    b_indice = botao("b_indice", 392, 200);
    nome("DBEdit_DescricaoIndice", "DESCRICAO_INDICE", 418, 200);
    rotulo("Emissão", 8, 228);
    DedureDBDateTimeEdit1 = caixa(static_cast<TDBDateEdit*>(nullptr), "DedureDBDateTimeEdit1", "DATA_EMISSAO", 8, 244, 100);
    rotulo("Vencimento Original", 116, 228);
    DedureDBDateTimeEdit2 =
        caixa(static_cast<TDBDateEdit*>(nullptr), "DedureDBDateTimeEdit2", "DATA_VENCIMENTO_ORIGINAL", 116, 244, 100);
    rotulo("Vencimento", 224, 228);
    DedureDBDateTimeEdit3 = caixa(static_cast<TDBDateEdit*>(nullptr), "DedureDBDateTimeEdit3", "DATA_VENCIMENTO", 224, 244, 100);
    rotulo("Valor", 332, 228);
    DBEdit_Valor = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Valor", "VALOR", 332, 244, 100);
    rotulo("Despesas", 440, 228);
    DBEdit_Despesas = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Despesas", "DESPESAS", 440, 244, 90);
    rotulo("Multa", 8, 272);
    DBEdit_Multa = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Multa", "MULTA", 8, 288, 70);
    rotulo("Mora Diária", 86, 272);
    DBEdit_Mora = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_Mora", "MORA_DIARIA", 86, 288, 70);
    rotulo("Desconto", 164, 272);
    DBEdit7 = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit7", "DESCONTO", 164, 288, 70);
    rotulo("%  até", 242, 272);
    DBDateEdit4 = caixa(static_cast<TDBDateEdit*>(nullptr), "DBDateEdit4", "DATA_DESCONTO", 242, 288, 100);
    rotulo("Nº Título Banco", 350, 272);
    DBEdit_TituloBanco = caixa(static_cast<TDBEdit*>(nullptr), "DBEdit_TituloBanco", "NUMERO_TITULO_BANCO", 350, 288, 120);
    rotulo("Observação", 8, 316);
    DBMemo_Observacao = Make<TDBMemo>(this, painel, "DBMemo_Observacao").Bounds(8, 332, 420, 60).Get();
    DBMemo_Observacao->SetDataSource(ds);
    DBMemo_Observacao->SetDataField("OBSERVACAO");
    DBRadioGroup_Origem = Make<TDBRadioGroup>(this, painel, "DBRadioGroup_Origem").Caption("Origem").Bounds(440, 316, 180, 120);
    DBRadioGroup_Origem->SetDataSource(ds);
    DBRadioGroup_Origem->SetDataField("ORIGEM");
    // Caption and stored letter go into two parallel lists, so both have to be added in the same
    // order. A new title arrives with "D" and so shows "Diversos".
    const std::pair<const char*, const char*> origens[] = {{"Diversos", "D"},   {"Previsões", "P"},    {"Faturamento", "F"},
                                                           {"Contrato", "T"},   {"Adiantamento", "A"}, {"Conversão", "O"}};
    for (const auto& [caption, valor] : origens) {
        DBRadioGroup_Origem->Items.Add(caption);
        DBRadioGroup_Origem->Values.Add(valor);
    }

    using T = TF_Recebimento_Titulo_Conversao_Detalhe;
    // All rows share the same three handlers, each of which finds its row by comparing Sender with
    // the table's controls.
    for (const Codigo& c : kCodigos) {
        (this->*c.Caixa)->OnExit = rtl::Bind(this, &T::CodigoExit);
        (this->*c.Caixa)->OnKeyDown = rtl::Bind(this, &T::CodigoKeyDown);
        (this->*c.Botao)->OnClick = rtl::Bind(this, &T::PesquisaClick);
    }
    DedureDBDateTimeEdit2->OnExit = rtl::Bind(this, &T::DedureDBDateTimeEdit2Exit);
    // This handler and the next work as a pair: entering the discount opens its date box, and
    // entering the date box closes it again when the discount is zero.
    DBEdit7->OnEnter = rtl::Bind(this, &T::DBEdit7Enter);
    DBDateEdit4->OnEnter = rtl::Bind(this, &T::DBDateEdit4Enter);
    FirstTabField = DBEdit_Local;
    OnShow = rtl::Bind(this, &T::FormShow);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow(rtl::TObject* Sender) {
    FirstTabField = DBEdit_Local;
    TF_DetailGrid2::FormShow(Sender);
    db::TQuery& d = Destino();
    // The customer's name sits in a plain label that does not follow the row, so it is looked up
    // at each show.
    Label_Cliente->SetCaption(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "",
                                                                  d.FieldByName("CODIGO_CLIENTE").Value())));
    // Kept in a member because the commitment search needs it later as well as the label here.
    plano_contas_unificado = int(rd::Config("PLANO_CONTAS_UNIFICADO"));
    Label_Empenho->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    // The same dialog serves one title after another, and the exit of the original due date may
    // have closed this box for the previous one.
    rd::Habilitado(DedureDBDateTimeEdit3, true);
    // Company and bank names are in labels rather than in the row, and would otherwise still show
    // the previous title's names. The names held in columns arrive with the row.
    for (const Codigo& c : kCodigos)
        if (c.Rotulo) CodigoExit(this->*c.Caixa);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::CodigoExit(rtl::TObject* Sender) {
    for (const Codigo& c : kCodigos) {
        if (Sender != this->*c.Caixa) continue;
        db::TQuery& d = Destino();
        // The code is taken from the row and not from the box's text, so the method also works
        // when PesquisaClick calls it after setting the field.
        const rtl::Variant codigo = d.FieldByName(c.Coluna).Value();
        // The label is refreshed in any state because it writes nothing to the row. An empty code
        // clears it without a lookup.
        if (!c.Nome) {
            const rtl::Variant nome =
                rd::SemValor(codigo) ? rtl::Variant() : U_KORVA::RetornaCampo(c.Tabela, c.CampoNome, c.CampoChave, "", codigo);
            (this->*c.Rotulo)->SetCaption(rtl::VarToStr(nome));
            return;
        }
        if (c.Caixa == &Conversao::DBEdit_Indice && !rd::SemValor(codigo)) {
            // The amounts in the currency's own mask.
            const std::string mascara =
                rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.INDICE", "MASCARA", "CODIGO_INDICE", "", codigo));
            // An empty mask leaves the present format alone. The format belongs to the query's
            // field, so VALOR changes in the conversion screen's grid too, and for all of its
            // rows. This comes before the edit test because it changes the display and not the
            // data.
            if (!mascara.empty())
                for (const char* v : {"VALOR", "MULTA", "DESPESAS"})
                    if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField(v))) f->DisplayFormat = mascara;
        }
        // Showing the dialog or leaving a box while merely browsing must not try to write the name
        // column.
        if (!EditandoDestino() || rd::SemValor(codigo)) return;
        d.FieldByName(c.Nome).SetValue(U_KORVA::RetornaCampo(c.Tabela, c.CampoNome, c.CampoChave, "", codigo));
        return;
    }
}

void TF_Recebimento_Titulo_Conversao_Detalhe::CodigoKeyDown(rtl::TObject* Sender, uint16_t& Key, vcl::TShiftState) {
    // Other keys pass through untouched. F3 goes by way of the button's Click, so a disabled
    // button disables the key too.
    if (Key != kF3) return;
    for (const Codigo& c : kCodigos)
        if (Sender == this->*c.Caixa && (this->*c.Botao)->Enabled()) (this->*c.Botao)->Click();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::PesquisaClick(rtl::TObject* Sender) {
    for (const Codigo& c : kCodigos) {
        if (Sender != this->*c.Botao) continue;
        vcl::TDBEdit* caixa = this->*c.Caixa;
        // A speed button does not take the focus itself. Moving it to the code's box makes the box
        // left behind run its exit first. The representative's box is excepted and the focus stays
        // where it was.
        if (c.Caixa != &Conversao::DBEdit_Representante && caixa->CanFocus()) caixa->SetFocus();
        // The search form is created on first use without an owner and then reused, so its
        // statement, result column and word search are set afresh on each call.
        if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
        db::TQuery* q = F_PesquisaGlobal->Query;
        // The query is closed before its statement is replaced, since the same query served the
        // previous lookup.
        q->Close();
        // The commitment's statement is built at the moment of the click, so it uses the company
        // the title has now.
        q->SQL().SetText(c.Pesquisa ? std::string(c.Pesquisa)
                                    : PesquisaEmpenho(plano_contas_unificado, rd::Numero(Destino().FieldByName("CODIGO_EMPRESA"))));
        F_PesquisaGlobal->ResultField = c.Resultado;
        F_PesquisaGlobal->WordSearch = c.Palavras;
        const rtl::Variant r = F_PesquisaGlobal->Open();
        // Without a chosen row the title is left exactly as it was.
        if (r.IsNull()) return;
        db::TQuery& d = Destino();
        // Editing begins once there is a value to write, so an abandoned search does not put the
        // title into edit state.
        if (!EditandoDestino()) d.Edit();
        d.FieldByName(c.Coluna).SetValue(r);
        // Setting the field from code does not fire the box's exit, so the name is fetched by a
        // direct call. The box is passed because the exit finds its row in the table by box, not
        // by button.
        CodigoExit(caixa);
        return;
    }
}

// In return mode the title is stored inside the wizard's transaction.
void TF_Recebimento_Titulo_Conversao_Detalhe::Grava() {
    rd::SaiDaDataFocada(*this);
    // The pointer is tested first, so the flag is false when there is no settlement screen.
    // Posting the title runs BeforePost on the conversion screen, which can still refuse it.
    rd::GravaRegistro(*this, F_Recebimento_Titulo && F_Recebimento_Titulo->devolucao);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DedureDBDateTimeEdit2Exit(rtl::TObject*) {
    db::TQuery& d = Destino();
    // The copy is made for a new title. When a stored one is edited, its due date may differ from
    // the original on purpose and must not be overwritten.
    if (d.State() != db::dsInsert) return;
    // An original due date of 10 May makes the due date 10 May as well, replacing whatever was
    // there.
    d.FieldByName("DATA_VENCIMENTO").SetValue(d.FieldByName("DATA_VENCIMENTO_ORIGINAL").Value());
    // Closes the due-date box until the next FormShow; the focus then moves on to the currency
    // box.
    rd::Habilitado(DedureDBDateTimeEdit3, false);
    if (DBEdit_Indice->CanFocus()) DBEdit_Indice->SetFocus();
}

// Has to reopen the date box each time, because an earlier visit with a zero discount may have
// closed it, and a closed box cannot be entered to reopen itself.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit7Enter(rtl::TObject*) { rd::Habilitado(DBDateEdit4, true); }

void TF_Recebimento_Titulo_Conversao_Detalhe::DBDateEdit4Enter(rtl::TObject*) {
    db::TQuery& d = Destino();
    // With a discount of 2 the date may be typed. With 0 the steps below remove the date, close
    // the box and move the focus to the expenses.
    if (rd::Numero(d.FieldByName("DESCONTO")) != 0) return;
    // The date is cleared if the row can be written; in browse state the box is just closed.
    if (EditandoDestino()) d.FieldByName("DATA_DESCONTO").Clear();
    rd::Habilitado(DBDateEdit4, false);
    if (DBEdit_Despesas->CanFocus()) DBEdit_Despesas->SetFocus();
}
