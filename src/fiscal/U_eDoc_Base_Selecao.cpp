// The selection marks of both manager screens: the three selection buttons,
// the marks put back after a grid reloads, the ticked rows handed to key 1
// in the order the grid shows them, and the action buttons around a run.
#include <set>

#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/Variant.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

using U_eDoc_Comum::TMarca;

// A field of a shown record: its column's value, or the view's key.
rtl::Variant Valor(vcl::TcxGridDBTableView* view, int registro, const char* campo) {
    if (vcl::TcxGridColumn* c = view->GetColumnByFieldName(campo)) return view->DataController.Values(registro, c->Index());
    if (view->DataController.KeyFieldNames == campo) return view->DataController.GetRecordId(registro);
    return rtl::Variant();
}

std::string Texto(const rtl::Variant& v) { return v.IsNullOrEmpty() ? std::string() : v.AsString(); }

}  // namespace

void TF_eDoc_Base::MarcaGrade(vcl::TcxGridDBTableView* view, db::TQuery* q, TMarca modo) {
    if (!q->Active()) return;
    if (modo != TMarca::Inverte) {
        q->Close();
        q->Open();
        q->First();
        view->ExpandAll(true);
    }
    int limite = 0;
    // Only the loading list asks, and only when the grid shows more than a batch.
    if (modo == TMarca::Seleciona && q == Q_Romaneio && view->DataController.RowCount() > 50 &&
        vcl::Application->MessageBox("Deseja selecionar apenas as 50 primeiras NFe´s ?", "Atenção", vcl::MB_YESNO) ==
            vcl::IDYES)
        limite = 50;
    U_eDoc_Comum::MarcaSelecao(view, q, modo, limite);
}

static TMarca MarcaDoValor(int valor) { return valor == 1 ? TMarca::Seleciona : TMarca::Desmarca; }

void TF_eDoc_Base::marcarSelecaoOrdemCompra(int valor) {
    MarcaGrade(DBTVOrdemCompra, Q_OrdemCompra, MarcaDoValor(valor));
}
void TF_eDoc_Base::marcarSelecaoRomaneio(int valor) {
    MarcaGrade(DBTVRomaneio, Q_Romaneio, MarcaDoValor(valor));
}
void TF_eDoc_Base::marcarSelecaoViagem(int valor) {
    MarcaGrade(cxGridDBTViagem, Q_Viagem, MarcaDoValor(valor));
}
void TF_eDoc_Base::marcarSelecaoCTe(int valor) {
    MarcaGrade(cxGridDBTCTeAvulso, Q_Cte, MarcaDoValor(valor));
}
void TF_eDoc_Base::inverterSelecaoOrdemCompra() {
    MarcaGrade(DBTVOrdemCompra, Q_OrdemCompra, TMarca::Inverte);
}
void TF_eDoc_Base::inverterSelecaoRomaneio() {
    MarcaGrade(DBTVRomaneio, Q_Romaneio, TMarca::Inverte);
}
void TF_eDoc_Base::inverterSelecaoViagem() {
    MarcaGrade(cxGridDBTViagem, Q_Viagem, TMarca::Inverte);
}
void TF_eDoc_Base::inverterSelecaoCTe() { MarcaGrade(cxGridDBTCTeAvulso, Q_Cte, TMarca::Inverte); }

void TF_eDoc_Base::Marca(int valor) {
    const bool inverte = valor < 0;
    // The tab on screen: the loading list's tab stays shown beside its trip's,
    // and the clerk's ticks there must not change behind the trip's grid.
    auto naTela = [this](vcl::TTabSheet* aba) { return aba->TabVisible() && PageControl1->ActivePage() == aba; };
    if (naTela(TabSheetOrdemCompra)) {
        inverte ? inverterSelecaoOrdemCompra() : marcarSelecaoOrdemCompra(valor);
    } else if (naTela(TabSheetRomaneio)) {
        inverte ? inverterSelecaoRomaneio() : marcarSelecaoRomaneio(valor);
    } else if (naTela(TabSheetViagem)) {
        inverte ? inverterSelecaoViagem() : marcarSelecaoViagem(valor);
    } else if (naTela(TabSheetCTe)) {
        inverte ? inverterSelecaoCTe() : marcarSelecaoCTe(valor);
    } else if (abaMDFeVisivel()) {
        inverte ? inverterSelecaoMDFe() : marcarSelecaoMDFe(valor);
    }
}

void TF_eDoc_Base::b_SelecionarTodosClick(rtl::TObject*) { Marca(1); }
void TF_eDoc_Base::b_DesmarcarTodosClick(rtl::TObject*) { Marca(0); }
void TF_eDoc_Base::b_InverterSelecaoClick(rtl::TObject*) { Marca(-1); }

bool TF_eDoc_Base::abaMDFeVisivel() {
    return TabSheetMDFe->TabVisible() && PageControl1->ActivePage() == TabSheetMDFe;
}

void TF_eDoc_Base::remarcarSelecao(db::TDataSet& Notas) {
    // Callers re-mark inside their own walk of the selection (a failing row
    // of a resolve): the walk goes on from the row it stood on.
    const db::TBookmark onde = Notas.Active() && !Notas.Eof() && !Notas.IsEmpty() ? Notas.GetBookmark() : db::TBookmark{};
    try {
        db::TQuery* lista = queryAtiva();
        if (!lista) return;
        lista->Close();
        lista->Open();
        for (Notas.First(); !Notas.Eof(); Notas.Next()) {
            // By number: the selection's id and the grid's may differ in type.
            if (!lista->Locate("ID_NOTA_FISCAL", rtl::Variant(Notas.FieldByName("ID_NOTA_FISCAL").AsFloat()))) continue;
            lista->Edit();
            lista->FieldByName("SEL").SetAsInteger(1);
            lista->Post();
            if (PageControl1->ActivePage() == TabSheetNFe && lista->FieldByName("SITUACAO").AsString() == "C")
                GroupCancelamento->SetVisible(true);
        }
    } catch (const std::exception& e) {
        exibirLog(e.what(), U_eDoc_Comum::kCorPasso);
    }
    if (Notas.BookmarkValid(onde)) Notas.GotoBookmark(onde);
}

vcl::TcxGridDBTableView* TF_eDoc_Base::gridAtiva(vcl::TcxGridDBTableView* padrao) {
    if (PageControl1->ActivePage() == TabSheetNFe) return nullptr;
    if (PageControl1->ActivePage() == TabSheetOrdemCompra) return DBTVOrdemCompra;
    if (PageControl1->ActivePage() == TabSheetRomaneio) return DBTVRomaneio;
    return padrao;
}

void TF_eDoc_Base::AdicionaMarcados(vcl::TcxGridDBTableView* view, const char* chave, bool contaReentregas) {
    if (!view->DataController.DataSet() || !view->DataController.DataSet()->Active()) return;
    for (int registro : view->RowRecords()) {
        if (Texto(Valor(view, registro, "SEL")) != "1") continue;
        U_KORVA::InsereClausulaIn(1, Valor(view, registro, chave).AsFloat());
        if (contaReentregas && Texto(Valor(view, registro, "REENTREGA")) == "Sim") ++V_QtdeReentradaSelecionado;
    }
}

void TF_eDoc_Base::percorrerExibidos(vcl::TcxGridDBTableView* view, db::TQuery& documentos, const char* numero,
                                     const char* id, const std::function<void(const std::string& numero)>& porDocumento) {
    vcl::TcxGridColumn* coluna = view->GetColumnByFieldName(numero);
    // The rows as shown, copied: the action may reload the grid.
    const std::vector<int> linhas = view->RowRecords();
    for (int registro : linhas) {
        const std::string texto = coluna ? view->DataController.GetDisplayText(registro, coluna->Index()) : std::string();
        // Found by its id: the same number in another series or of another
        // issuer is another document.
        const rtl::Variant valor = Valor(view, registro, id);
        if (valor.IsNullOrEmpty() || !documentos.Locate(id, rtl::Variant(valor.AsFloat()))) continue;
        porDocumento(texto);
    }
}

void TF_eDoc_Base::percorrerSelecionados(db::TQuery& lista, db::TDataSet& selecao, const char* id,
                                         const std::function<void()>& porLinha) {
    // Read before the walk: the action may reopen the selection.
    std::set<double> ids;
    if (selecao.Active())
        for (selecao.First(); !selecao.Eof(); selecao.Next()) ids.insert(selecao.FieldByName(id).AsFloat());
    for (lista.First(); !lista.Eof(); lista.Next())
        if (lista.FieldByName("SEL").AsInteger() == 1 && ids.count(lista.FieldByName(id).AsFloat())) porLinha();
}

void TF_eDoc_Base::selecionarNotasRomaneio() {
    V_QtdeReentradaSelecionado = 0;
    AdicionaMarcados(DBTVRomaneio, "ID_NOTA_FISCAL", true);
}

void TF_eDoc_Base::selecionarNotasOrdemCompra() {
    AdicionaMarcados(DBTVOrdemCompra, "ID_NOTA_FISCAL", false);
}

void TF_eDoc_Base::selecionarCTeAvulsoMarcados() { AdicionaMarcados(cxGridDBTCTeAvulso, "ID_CTE", false); }

void TF_eDoc_Base::selecionarViagensMarcadas() { AdicionaMarcados(cxGridDBTViagem, "ID_CTE", false); }

void TF_eDoc_Base::Q_RomaneioAfterOpen(db::TDataSet& DataSet) {
    Q_NFeAfterOpen(DataSet);
    if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField("PESO_BRUTO"))) f->DisplayFormat = "#,0.000";
    db::TField* r = DataSet.FindField("SEQUENCIAL_ROMANEIO");
    v_sequencial_romaneio_selecionado = r && !DataSet.IsEmpty() ? r->AsFloat() : 0;
}

void TF_eDoc_Base::habilitarBotoes(bool habilitar, bool manterAuxiliares) {
    for (vcl::TcxButton* b : {btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview, btnReenvia, btnExporta,
                              btnInutiliza, btnEncerra, btnAtualizaStatus, btnObservacoesRomaneio, btnDocumentos,
                              btnTermoCompromisso, btnObservacoesCompraGado, btnComprovante})
        b->SetEnabled(habilitar);
    if (manterAuxiliares)
        for (vcl::TcxButton* b :
             {btnObservacoesRomaneio, btnDocumentos, btnTermoCompromisso, btnObservacoesCompraGado, btnComprovante})
            b->SetEnabled(true);
}
