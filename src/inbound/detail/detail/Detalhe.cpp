/*
 * Shared helpers for the inbound note's detail screens: shared lookup dialogs, reopening of
 * parameterised queries, PL/SQL blocks, number conversion, and the building of grids, columns and
 * menus. Query helpers close a dataset, bind its values and open it again, while the block helpers
 * gather their text in a Consulta, bind by name and execute. Whether a block commits depends on
 * the transaction already open in one case and on the caller's flag in the other. The grid helpers
 * give their components an owner and leave handlers attached that run long after the call returns.
 */
#include "inbound/detail/detail/Detalhe.h"

#include <cmath>
#include <cstdio>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Exception.h"
#include "vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "vcl/Controls.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/GridCommon.h"
#include "vcl/cxGrid.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace inbound_detalhe {

// Abort raises a silent exception, so no statement after a call to this runs and the caller needs
// no return of its own. The message comes first because the focus should move only once the dialog
// has closed.
void Recusa(const std::string& texto, vcl::TMsgDlgType tipo, vcl::TWinControl* foco) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    rtl::Abort();
}

rtl::Variant PesquisaGlobal(const std::string& sql, int resultado, bool palavra) {
    // The query belongs to the one global dialog, so each call replaces the statement and both
    // settings left by the previous lookup before opening it.
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(sql);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

rtl::Variant Pesquisa5(const std::string& sql, int resultado, int campo, int operador) {
    return PesquisaGlobal5()->Open(sql, resultado, campo, operador, pgWordSearch);
}

// Null and empty both count as zero, so a caller that must tell a missing value from a real 0 has
// to test the variant itself.
double NumV(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

double Num(db::TDataSet& d, const char* campo) {
    db::TField& f = d.FieldByName(campo);
    return f.IsNull() ? 0.0 : f.AsFloat();
}

// Rounding to whole cents removes binary noise: 0.1 + 0.2 and 0.3 both give 30, though they differ
// as doubles. Halves round away from zero, so negative amounts mirror positive ones.
long long Centavos(double v) { return std::llround(v * 100.0); }

void Reabre(db::TQuery* q, std::initializer_list<Parametro> parametros) {
    if (!q || q->SQL().Text().empty()) return;
    q->Close();
    // Names the statement lacks are skipped, so one list can serve queries with different
    // parameters. A parameter missing from the list keeps the value it had before.
    for (const auto& [nome, valor] : parametros)
        if (db::TParam* p = q->Params().FindParam(nome)) p->SetValue(valor);
    q->Open();
}

void Reabre(db::TQuery* q, const rtl::Variant& chave) {
    if (!q || q->SQL().Text().empty()) return;
    q->Close();
    // Suits only statements whose parameters all stand for the note's key; one with any other
    // parameter needs the overload that binds by name.
    for (int i = 0; i < q->ParamCount(); ++i) q->Params()[i].SetValue(chave);
    q->Open();
}

bool Tem(db::TQuery* q) { return q && q->Active() && !q->IsEmpty(); }

void FormataCampo(db::TQuery* q, const char* campo, const char* formato) {
    if (db::TField* f = q->FindField(campo))
        if (auto* n = dynamic_cast<db::TNumericField*>(f)) n->DisplayFormat = formato;
}

// The call text must bring its own semicolon, since "commit;" or "end;" follows it directly, and
// must contain the :sequencial_nota parameter bound below.
void Bloco(const char* chamada, const rtl::Variant& chave) {
    foundation_detail::Consulta b;
    b.Linha("begin").Linha(std::string("  ") + chamada);
    // A caller's open transaction (a posting still writing the invoice) is
    // the caller's to commit or roll back.
    const db::TDatabase* banco = b.Database();
    // With no database assigned there is no outer transaction to respect, so the block commits by
    // itself.
    if (!banco || !banco->InTransaction()) b.Linha("  commit;");
    b.Linha("end;");
    b.ParamByName("SEQUENCIAL_NOTA").SetValue(chave);
    b.ExecSQL();
}

void ExcluiDistribuicaoDoItem(const char* prg, const rtl::Variant& nota, const rtl::Variant& material,
                              const rtl::Variant& almoxarifado, bool confirma) {
    // The tag becomes an SQL comment inside both statements, so prg must not contain a comment
    // terminator.
    const std::string tag = std::string(" /*") + prg + "*/ ";
    const char* linhas = "WHERE sequencial_nota_entrada = :sequencial_nota"
                         "  AND codigo_material = :codigo_material"
                         "  AND codigo_almoxarifado = :codigo_almoxarifado";
    foundation_detail::Consulta b;
    // The update must run before the delete: its subquery finds the expenses through the very
    // lines the delete removes. Both share the same filter text, so they cover the same lines.
    b.Linha("Begin")
        .Linha("Update" + tag + "korva_fis.cte_viagem_despesa SET id_objeto_custo_item_entrada = NULL")
        .Linha(" WHERE id_objeto_custo_item_entrada IN (SELECT id_objeto_custo_item_entrada")
        .Linha("   FROM korva_mat.objeto_custo_item_entrada " + std::string(linhas) + ");")
        .Linha("Delete" + tag + "korva_mat.objeto_custo_item_entrada")
        .Linha(std::string(linhas) + ";");
    if (confirma) b.Linha("Commit;");
    b.Linha("End;");
    b.ParamByName("sequencial_nota").SetValue(nota);
    b.ParamByName("codigo_material").SetValue(material);
    b.ParamByName("codigo_almoxarifado").SetValue(almoxarifado);
    b.ExecSQL();
}

void FocaPrimeiro(std::initializer_list<vcl::TWinControl*> controles) {
    for (vcl::TWinControl* c : controles)
        if (c && c->CanFocus()) {
            c->SetFocus();
            return;
        }
}

// Only the first row is read, and both a missing row and a null ATIVO come out as 0.
int WorkflowAtivo() {
    foundation_detail::Consulta w;
    w.Linha("SELECT NVL(W.ATIVO,0) ATIVO FROM KORVA_GER.GRUPO_WORKFLOW W WHERE W.ID_TABELA_BASE = 1");
    w.Open();
    return w.IsEmpty() ? 0 : int(w.Fields(0).AsInteger());
}

std::string Literal(const std::string& texto) { return rtl::QuotedStr(texto); }

void Colunas(vcl::TDBGrid* grade, std::initializer_list<Coluna> colunas) {
    // A column is never narrower than its caption.
    for (const Coluna& c : colunas)
        grade->Columns.Add(c.campo, c.titulo, vcl::GridCaptionWidth(grade, c.titulo, c.largura));
}

void DesenhaDivergencias(vcl::TDBGrid* grade) {
    // The handler is stored on the grid it captures, so the pointer stays valid for as long as the
    // handler can be called.
    grade->OnDrawColumnCell = [grade](rtl::TObject*, const vcl::TRect& r, int coluna, vcl::TColumn* c,
                                      vcl::TGridDrawState estado) {
        vcl::TCanvas& tela = grade->Canvas;
        if (estado.Contains(vcl::gdSelected)) {
            tela.Font.Color = vcl::clWhite;
            tela.Brush.Color = kFocoDivergencia;
        } else {
            // The dataset is looked up on each draw, so a data source assigned or changed later is
            // followed. Without a dataset or a TIPO field the text is black.
            db::TDataSet* d = grade->DataSource() ? grade->DataSource()->DataSet() : nullptr;
            db::TField* tipo = d ? d->FindField("TIPO") : nullptr;
            tela.Font.Color = tipo && tipo->AsString() == "O" ? vcl::clRed : vcl::clBlack;
        }
        grade->DefaultDrawColumnCell(r, coluna, c, estado);
    };
}

vcl::TcxGridDBBandedTableView* VisaoEmBandas(rtl::TComponent* dono, vcl::TcxGrid* grade, const std::string& visao,
                                             db::TDataSource* fonte, const char* chave,
                                             const std::vector<const char*>& bandas) {
    auto* v = vcl::Make<vcl::TcxGridDBBandedTableView>(dono, grade, visao).Get();
    v->DataController.SetDataSource(fonte);
    v->DataController.KeyFieldNames = chave;
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    v->OptionsView.GroupByBox = false;
    for (const char* b : bandas) v->Bands.Add()->Caption = b;
    // Needs at least one caption in bandas, because the first band is accessed unconditionally.
    v->Bands[0]->FixedLeft = true;
    vcl::Make<vcl::TcxGridLevel>(dono, grade, grade->Name() + "Level1").Get()->SetGridView(v);
    return v;
}

vcl::TcxGridDBBandedColumn* ColunaEmBanda(rtl::TComponent* dono, vcl::TcxGridDBBandedTableView* v,
                                          const std::string& prefixo, int banda, const char* titulo, const char* campo,
                                          int largura) {
    // Counted before the new column exists, so it does not count itself. With two columns already
    // in band 1, the next one there gets ColIndex 2, whatever the other bands hold.
    int posicao = 0;
    for (int i = 0; i < v->ColumnCount(); ++i)
        if (v->Columns(i)->Position.BandIndex == banda) ++posicao;
    auto* col = vcl::Make<vcl::TcxGridDBBandedColumn>(dono, v, prefixo + campo).Get();
    col->Caption = titulo;
    col->DataBinding.FieldName = campo;
    col->Width = largura;
    col->Position.BandIndex = banda;
    col->Position.ColIndex = posicao;
    col->Options.Editing = false;
    return col;
}

vcl::TcxGridDBTableView* ListaSomenteLeitura(rtl::TComponent* dono, vcl::TcxGrid* grade, const std::string& visao,
                                             db::TDataSource* fonte, std::initializer_list<ColunaLista> colunas,
                                             vcl::TcxGridLevel* mestre) {
    auto* v = vcl::Make<vcl::TcxGridDBTableView>(dono, grade, visao).Get();
    v->DataController.SetDataSource(fonte);
    v->OptionsData.Deleting = false;
    v->OptionsData.Inserting = false;
    v->OptionsData.Editing = false;
    v->OptionsView.GroupByBox = false;
    for (const ColunaLista& c : colunas) {
        auto* col = vcl::Make<vcl::TcxGridDBColumn>(dono, v, visao + c.campo).Get();
        col->Caption = c.titulo;
        col->DataBinding.FieldName = c.campo;
        // never narrower than its caption
        col->Width = vcl::GridCaptionWidth(grade, c.titulo, c.largura);
        col->Options.Editing = false;
        if (c.soma) {
            // The footer is switched on by the first column that has a sum format, so a list
            // without sums shows none.
            v->OptionsView.Footer = true;
            v->DataController.Summary.FooterSummaryItems.Add(col, vcl::skSum, c.soma);
        }
    }
    if (mestre) {
        vcl::TcxGridLevel* nivel = mestre->Add();
        // Count is read after Add and so includes the new level: the first one under a master gets
        // the suffix Level2, leaving Level1 to the top level.
        nivel->SetName(grade->Name() + "Level" + std::to_string(mestre->Count() + 1));
        nivel->SetGridView(v);
    } else {
        vcl::Make<vcl::TcxGridLevel>(dono, grade, grade->Name() + "Level1").Get()->SetGridView(v);
    }
    return v;
}

db::TDataSource* FonteDaNota(rtl::TComponent* dono) {
    auto* ws = dynamic_cast<TF_Nota_Entrada_Novo*>(dono);
    // The result is null when the owner is not the workspace and no global workspace exists, so
    // callers must allow for that.
    if (!ws) ws = F_Nota_Entrada_Novo;
    return ws ? ws->DS_Nota_Entrada : nullptr;
}

void Limpa(db::TDataSet& d, std::initializer_list<const char*> campos) {
    // Clearing sets a field to null rather than to zero or blank text, and the dataset must accept
    // edits at that moment.
    for (const char* c : campos)
        if (db::TField* f = d.FindField(c)) f->Clear();
}

std::string Numero(const rtl::Variant& v) {
    char b[64];
    // Fifteen significant digits keep 0.1 as "0.1" and write whole numbers of up to 15 digits
    // without an exponent; longer ones are rounded into exponent form. Null gives "0", never an
    // empty gap in the statement.
    std::snprintf(b, sizeof b, "%.15g", NumV(v));
    return b;
}

vcl::TPopupMenu* MenuDosBotoes(rtl::TComponent* dono, vcl::TDBGrid* grade, const char* nome,
                               std::initializer_list<ItemBotao> itens) {
    vcl::TPopupMenu* menu = vcl::Make<vcl::TPopupMenu>(dono, nome);
    for (const ItemBotao& i : itens) {
        // The entry's item is a reference, so this fills the caller's own pointer even though the
        // entry is const.
        i.item = vcl::Make<vcl::TMenuItem>(dono, menu, i.nome).Caption(i.titulo).ShortCut(i.atalho);
        // The button pointer is copied because the entries last only for the call, while the click
        // handler lives on with the menu item.
        vcl::TSpeedButton* botao = i.botao;
        i.item->OnClick = [botao](rtl::TObject*) { botao->Click(); };
    }
    grade->PopupMenu = menu;
    return menu;
}

}  // namespace inbound_detalhe
