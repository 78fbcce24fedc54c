// The workspace's search bar and the search of its three tabs: one
// condition from the bar put at the "/*FILTRO*/" marker of the tab's designed
// statement, with the tab's period, situations and company.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5Report.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Pesquisa.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

enum Campo { kDocumento, kChaveAcesso, kCodigoEmitente, kCnpjEmitente, kNomeEmitente };

// The column each field searches, per tab: list, queue, cargo-system CT-e.
const char* const kColunas[][3] = {
    {" AND N.NOTA_ENTRADA ", " AND MDE.NNF ", " AND N.NOTA_ENTRADA "},
    {" AND N.CHAVE_ACESSO_NFE ", " AND MDE.CHAVE ", " AND I.CTE_CHAVE_ACESSO "},
    {" AND DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)", " AND NVL(F.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE) ",
     " AND DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)"},
    {" AND NVL(F.CGC,C.CGC) ", " AND MDE.CNPJ_EMITENTE ", " AND C.CGC "},
    {" AND DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) ", " AND MDE.NOME_EMITENTE ",
     " AND DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) "},
};

// The comparison of each operator (by its index in the operator box); the
// typed value is always the parameter :VALOR, never part of the text, so
// it cannot change the statement; a "%" or "_" the clerk types in it is a
// wildcard of the LIKE operators ("FRIGO%SUL" finds "FRIGORIFICO SUL").
const char* const kComparacoes[] = {
    " LIKE '%' || :VALOR || '%' ", " LIKE :VALOR || '%' ", " LIKE '%' || :VALOR ",
    " = :VALOR ", " < :VALOR ", " <= :VALOR ", " > :VALOR ", " >= :VALOR ", " <> :VALOR ",
};

// The search bar's condition, its value and whether it is a key search.
struct Condicao {
    std::string Texto;  // empty: no condition
    rtl::Variant Valor;
    bool PorChave = false;
};

// Numbers for the numeric fields compared by value, texts otherwise.
void LigaValor(db::TParam& p, const rtl::Variant& valor) {
    p.DataType = valor.IsNumeric() ? db::ftFloat : db::ftString;
    p.SetValue(valor);
}

rtl::TDateTime DataOuHoje(vcl::TcxDateEdit* e) {
    if (e->EditValue().IsNullOrEmpty()) return rtl::DateOf(U_KORVA::RetornaDataServidor());
    return rtl::DateOf(e->Date());
}

}  // namespace

void TF_Nota_Entrada_Novo::btnLocalizaClick(rtl::TObject* Sender) {
    const std::string texto = rtl::Trim(Word_Search->Text());
    const int campo = ComboCampo->ItemIndex();
    const int operador = ComboOperador->ItemIndex();
    const int comparacao = operador >= 0 && operador < int(std::size(kComparacoes)) ? operador : 3;
    // "Contendo", "Iniciado" and "Finalizado" match the typed characters
    // ("007" starts with "007", not with "7").
    const bool porTexto = comparacao <= 2;
    Condicao c;
    if (!texto.empty() && campo >= kDocumento && campo <= kNomeEmitente) {
        if (campo == kDocumento || campo == kCodigoEmitente) {
            double numero = 0;
            if (!rtl::TryStrToFloat(texto, numero)) {
                vcl::Application->MessageBox("Conteúdo digitado é inválido para pesquisar o campo \"" +
                                                 ComboCampo->Items[campo] + "\".",
                                             "Informação", vcl::MB_OK | vcl::MB_ICONINFORMATION);
                if (Word_Search->CanFocus()) Word_Search->SetFocus();
                rtl::Abort();
            }
            if (porTexto)
                c.Valor = texto;
            else
                c.Valor = numero;
        } else {
            c.Valor = campo == kNomeEmitente ? texto : U_Nota_Entrada_Novo::SoNumeros(texto);
        }
        c.Texto = kComparacoes[comparacao];
        c.PorChave = campo == kChaveAcesso;
    }

    auto* aba = static_cast<vcl::TTabSheet*>(pgPrincipal->ActivePage());
    auto coluna = [&](int tab) { return c.Texto.empty() ? std::string() : kColunas[campo][tab] + c.Texto; };
    struct FimDaPesquisa {
        bool& limpa;
        ~FimDaPesquisa() { limpa = true; }
    } fim{vLimpaMemo};
    if (aba == tsImportacaoXML)
        PesquisaFila(Q_ImportaXML, SQLOriginalImportaXML, coluna(1), c.Valor, c.PorChave, Sender != nullptr, true);
    else if (aba == tsMultiCte)
        PesquisaFila(Q_MultiCTE, SQLOriginalMultiCTE, coluna(2), c.Valor, c.PorChave, Sender != nullptr, false);
    else
        PesquisaNotas(coluna(0), c.Valor, c.PorChave);
}

void TF_Nota_Entrada_Novo::PesquisaNotas(const std::string& condicao, const rtl::Variant& valor, bool porChave) {
    db::TQuery& q = *Q_Nota_Entrada;
    q.Close();
    q.SQL().SetText(SQLOriginalNotaEntrada);
    U_KORVA::SubstituiTextoSQL(q, "/*FILTRO*/", condicao);
    q.ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
    const std::pair<const char*, vcl::TCheckBox*> situacoes[] = {
        {"ABERTA", CkbAbertas},       {"DIVERGENTE", CkbDivergentes}, {"FECHADA", CkbFechadas},
        {"ADVERTENCIA", CkbAdvertencia}, {"CANCELADA", CkbCanceladas}, {"DENEGADA", CkbDenegadas},
        {"AG_ANALISE", ChkAgAnalise}, {"ANALISADO", ChkAnalisado},
    };
    for (const auto& [p, caixa] : situacoes) q.ParamByName(p).SetAsString(porChave || caixa->Checked() ? "S" : "N");
    q.ParamByName("ELIMINAR_FILTRO_DATA").DataType = db::ftInteger;
    q.ParamByName("ELIMINAR_FILTRO_DATA").SetAsInteger(porChave ? 1 : 0);
    q.ParamByName("CHAVE").DataType = db::ftFloat;
    q.ParamByName("CHAVE").SetAsFloat(0);
    // A posting leaves the list on its one new header; a search lists
    // whatever the bar and the boxes ask for again.
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").Clear();
    q.ParamByName("DATA_INICIAL").DataType = db::ftDateTime;
    q.ParamByName("DATA_INICIAL").SetAsDateTime(DataOuHoje(DataInicialEd));
    q.ParamByName("DATA_FINAL").DataType = db::ftDateTime;
    q.ParamByName("DATA_FINAL").SetAsDateTime(DataOuHoje(DataFinalEd));
    if (!condicao.empty()) LigaValor(q.ParamByName("VALOR"), valor);
    q.Open();
    AjustaColunasNotas();
}

void TF_Nota_Entrada_Novo::AjustaColunasNotas() {
    view_NotasEntrada->DataController.BeginUpdate();
    view_NotasEntrada->ApplyBestFit();
    view_NotasEntrada->DataController.EndUpdate();
}

void TF_Nota_Entrada_Novo::PesquisaFila(db::TQuery* q, const std::string& designada, const std::string& condicao,
                                        const rtl::Variant& valor, bool porChave, bool comSender, bool importacao) {
    if (EmpresaCombo() == 0) {
        vcl::Application->MessageBox("Empresa não foi selecionada.", "Informação", vcl::MB_OK | vcl::MB_ICONINFORMATION);
        Combo_Empresa->SetKeyValue(U_KORVA::RetornaEmpresa());
        if (Combo_Empresa->CanFocus()) Combo_Empresa->SetFocus();
        rtl::Abort();
    }
    foundation_detail::CursorAmpulheta ampulheta;
    if (importacao && vLimpaMemo && comSender) redtResultado->Lines.Clear();
    // The tab's list statement comes with the tab's own screens; until it is
    // there nothing is opened.
    if (rtl::Trim(designada).empty()) return;
    q->Close();
    q->SQL().SetText(designada);
    U_KORVA::SubstituiTextoSQL(*q, "/*FILTRO*/", condicao);
    if (importacao) q->ParamByName("CNPJ").SetAsString(Q_Empresa->FieldByName("CNPJ").AsString());
    q->ParamByName("DATA_INICIAL").DataType = db::ftDateTime;
    q->ParamByName("DATA_INICIAL").SetAsDateTime(DataOuHoje(importacao ? cxDataInicial : cxDataInicialMultiCTE));
    q->ParamByName("DATA_FINAL").DataType = db::ftDateTime;
    q->ParamByName("DATA_FINAL").SetAsDateTime(DataOuHoje(importacao ? cxDataFinal : cxDataFinalMultiCTE));
    q->ParamByName("ELIMINAR_FILTRO_DATA").DataType = db::ftInteger;
    q->ParamByName("ELIMINAR_FILTRO_DATA").SetAsInteger(porChave ? 1 : 0);
    if (!condicao.empty()) LigaValor(q->ParamByName("VALOR"), valor);
    q->Open();
    vcl::TcxGridDBBandedTableView* view = importacao ? view_ImportacaoXml : view_MultiCTE;
    vcl::TcxGrid* grid = importacao ? grd_ImportacaoXml : grd_MultiCTE;
    view->DataController.BeginUpdate();
    view->ApplyBestFit();
    view->DataController.EndUpdate();
    if (grid->CanFocus()) grid->SetFocus();
}

// ---- the search bar --------------------------------------------------------------------

void TF_Nota_Entrada_Novo::ComboCampoCloseUp(rtl::TObject*) {
    Word_Search->SetText("");
    lbEmitente->SetCaption("");
    const bool emitente = ComboCampo->ItemIndex() == kCodigoEmitente;
    lbEmitente->SetVisible(emitente);
    btnPesquisaEmitente->SetVisible(emitente);
    Word_Search->Width = emitente ? 50 : 280;
    ComboOperador->SetItemIndex(ComboCampo->ItemIndex() == kNomeEmitente ? 0 : 3);
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

void TF_Nota_Entrada_Novo::ComboOperadorCloseUp(rtl::TObject*) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

void TF_Nota_Entrada_Novo::Combo_EmpresaCloseUp(rtl::TObject* Sender) { btnLocalizaClick(Sender); }

void TF_Nota_Entrada_Novo::Word_SearchChange(rtl::TObject*) {
    const bool porChave = !Word_Search->Text().empty() && ComboCampo->ItemIndex() == kChaveAcesso;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             CkbAbertas, CkbAdvertencia, CkbDivergentes, CkbCanceladas, CkbDenegadas, CkbFechadas, DataInicialEd,
             DataFinalEd, cxDataInicial, cxDataFinal, cxDataInicialMultiCTE, cxDataFinalMultiCTE, lbPeriodoEmissao,
             lbPeriodoEmissaoMultiCTE, lbSituacao, lbPeriodoEntrada})
        c->SetEnabled(!porChave);
}

void TF_Nota_Entrada_Novo::Word_SearchExit(rtl::TObject*) {
    if (ComboCampo->ItemIndex() != kCodigoEmitente) return;
    const std::string texto = rtl::Trim(Word_Search->Text());
    double codigo = 0;
    // A text that is no code names no supplier (the search refuses it).
    if (texto.empty() || !rtl::TryStrToFloat(texto, codigo)) {
        lbEmitente->SetCaption("");
        return;
    }
    const rtl::Variant nome =
        U_KORVA::RetornaCampo("KORVA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "", rtl::Variant(codigo));
    lbEmitente->SetCaption(nome.IsNullOrEmpty() ? std::string() : nome.AsString());
}

void TF_Nota_Entrada_Novo::Word_SearchKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_RETURN && btnLocaliza->Enabled()) btnLocalizaClick(btnLocaliza);
}

void TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick(rtl::TObject*) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
    if (!F_PesquisaGlobal5Report) vcl::CreateForm<TF_PesquisaGlobal5Report>(vcl::Application, F_PesquisaGlobal5Report);
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql =
        " SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ\" FROM KORVA_MAT.FORNECEDOR ";
    // One supplier is picked, with no selection column in the statement: the
    // list holds the chosen row's columns, its code first.
    std::unique_ptr<rtl::TStringList> escolha = F_PesquisaGlobal5Report->Open();
    if (!escolha || escolha->Count() == 0) return;
    Word_Search->SetText((*escolha)[0]);
    Word_SearchExit(Word_Search);
}

// Jumps from a cargo-system CT-e to its inbound invoice or, without one, to
// its queue entry, searching by its key; the search bar shows again what it
// showed before.
void TF_Nota_Entrada_Novo::btnPosicinarInconcistenciaClick(rtl::TObject*) {
    const int campo = ComboCampo->ItemIndex();
    const int operador = ComboOperador->ItemIndex();
    const std::string texto = Word_Search->Text();
    struct Restaura {
        TF_Nota_Entrada_Novo* f;
        int campo, operador;
        std::string texto;
        ~Restaura() {
            f->ComboCampo->SetItemIndex(campo);
            f->ComboOperador->SetItemIndex(operador);
            f->Word_Search->SetText(texto);
        }
    } restaura{this, campo, operador, texto};
    ComboCampo->SetItemIndex(kChaveAcesso);
    ComboOperador->SetItemIndex(3);
    Word_Search->SetText(Q_MultiCTE->FieldByName("CTE_CHAVE_ACESSO").AsString());
    if (Q_MultiCTE->FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull()) {
        pgPrincipal->SetActivePage(tsImportacaoXML);
        btnLocalizaClick(btnPosicinarInconcistencia);
        return;
    }
    pgPrincipal->SetActivePage(tsNotasEntrada);
    btnLocalizaClick(btnPosicinarInconcistencia);
    const std::string situacao = Q_MultiCTE->FieldByName("SITUACAO_NOTA_ENTRADA").AsString();
    // The button's work itself: the cargo tab left "&Altera" off, and the
    // page set here does not switch it back on.
    if ((situacao == "A" || situacao == "D") && !Q_Nota_Entrada->IsEmpty()) B_AlteraClick(B_Altera);
}
