// The entry date and the entry category of the mapping screen: leaving the
// category field maps the document once and applies the category's options
// (columns, panels, credit flags, a CT-e's titles); the panels the category
// asks for, the purchase-order memo and the drawing of a CT-e's related
// documents.
#include <string>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"


namespace {

// A column of the category as a switch; a closed query (no category
// confirmed yet) reads as all zeros.
int64_t Opcao(const db::TQuery& q, const char* coluna) {
    if (!q.Active() || q.IsEmpty()) return 0;
    // FindField gives null for a column the query lacks, where FieldByName would raise, so an
    // absent column and a null one both read as 0.
    db::TField* f = q.FindField(coluna);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

}  // namespace

// The aliases here must match the names passed to Opcao. Because Opcao reads an absent column as
// 0, renaming or dropping one would switch its option off without any error. Columns without NVL
// may come back null, which Opcao also turns into 0.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaConsultaCategoria() {
    db::TQuery& q = *q_CategoriaEntrada;
    q.SQL().Clear();
    for (const char* l :
         {"SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\", RELACIONAR_DOCUMENTOS,",
          "       NVL(DEVOLUCAO, 0) DEVOLUCAO, NVL(REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR_APONTAMENTO_RET_REM,",
          "       UTILIZA_QUANTIDADE_CAIXA, NOTA_COMPLEMENTO, NVL(SERVICOS, 0) SERVICOS, ID_MODALIDADE_TRANSPORTE,",
          "       NVL(SOLICITAR_BOLETIM_OCORRENCIA, 0) SOLICITAR_BOLETIM_OCORRENCIA,",
          "       NVL(CONTRATO_DESPESA, 0) CONTRATO_DESPESA, NVL(EXIGE_ORDEM_COMPRA_ANIMAIS, 0) EXIGE_ORDEM_COMPRA_ANIMAIS,",
          "       NVL(IMPRIME_NOTA_DEVOLUCAO, 0) IMPRIME_NOTA_DEVOLUCAO, NVL(FRETE, 0) FRETE, EMPENHO_FRETE,",
          "       OBJETO_CUSTO_FRETE, NVL(PERMITIR_TRANSP_INTERESTADUAL, 0) PERMITIR_TRANSP_INTERESTADUAL,",
          "       NVL(OBTER_CONTA_DOC_REFERENCIADO, 0) OBTER_CONTA_DOC_REFERENCIADO,",
          "       NVL(UTILIZA_DESPESA_VIAGEM, 0) UTILIZA_DESPESA_VIAGEM",
          "  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :sequencial_categoria_entrada"})
        q.SQL().Add(l);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaEventosCategoria() {
    using T = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    // The full processing, with its queries, hangs on leaving the field; OnChange only refreshes
    // the fill-in hint, so typing a code of several digits does not look up each partial number.
    edt_CategoriaEntrada->OnExit = rtl::Bind(this, &T::edt_CategoriaEntradaExit);
    edt_CategoriaEntrada->OnChange = rtl::Bind(this, &T::edt_CategoriaEntradaChange);
    edt_CategoriaEntrada->OnKeyDown = rtl::Bind(this, &T::edt_CategoriaEntradaKeyDown);
    b_Pesquisa->OnClick = rtl::Bind(this, &T::b_PesquisaClick);
    edt_Data->Properties.OnChange = rtl::Bind(this, &T::edt_DataPropertiesChange);
    edt_Data->Properties.OnEditValueChanged = rtl::Bind(this, &T::edt_DataPropertiesEditValueChanged);
    // Both events rebuild the memo from the list, so an order added, edited or deleted reaches the
    // code that reads the memo.
    RxMemoryOrdemCompra->AfterPost = rtl::Bind(this, &T::RxMemoryOrdemCompraAfterPost);
    RxMemoryOrdemCompra->AfterDelete = rtl::Bind(this, &T::RxMemoryOrdemCompraAfterDelete);
    cxGridDBTableView1->OnCustomDrawCell = rtl::Bind(this, &T::cxGridDBTableView1CustomDrawCell);
    for (db::TDataSet* d : {static_cast<db::TDataSet*>(RxMemoryDocRelacionados)}) {
        d->BeforeInsert = rtl::Bind(this, &T::RxMemoryDocRelacionadosBeforeInsert);
        d->BeforeEdit = rtl::Bind(this, &T::RxMemoryDocRelacionadosBeforeEdit);
        d->BeforeDelete = rtl::Bind(this, &T::RxMemoryDocRelacionadosBeforeDelete);
    }
}

// ---- the category exit ----------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaExit(rtl::TObject*) {
    // 1
    vRealizaApontamentoRetornoNotaRemessa = 0;
    // Cleared, like the flag above, before anything is looked up: with a category of zero the
    // block below is skipped, and the values of the previous category must not survive.
    vIdModalidadeTransporte = 0;
    // 2
    MostraDescricaoCategoria();
    // 3 and 4
    const double categoria = double(edt_CategoriaEntrada->Value());
    if (categoria > 0) {
        // Moving to a category other than old_Categoria withdraws this permission; leaving the
        // field with the same one keeps it.
        if (categoria != old_Categoria) permiteAlterarAliqPISCOFINS = false;
        db::TQuery& c = *q_CategoriaEntrada;
        // A new parameter value takes effect only on reopening, hence close, bind, open. The query
        // then stays open on purpose: ConfiguraPaineisCategoria and the last step of this method
        // read their options from it.
        c.Close();
        c.ParamByName("sequencial_categoria_entrada").SetAsFloat(categoria);
        c.Open();
        cxGrid1DBBandedTableView1QtdeXCPC->Visible = Opcao(c, "UTILIZA_QUANTIDADE_CAIXA") == 1;
        // An unknown code puts the focus back and raises, so the category is not stored and none
        // of the later steps run. CanFocus is asked first because SetFocus raises on a control
        // that is hidden or disabled.
        if (c.IsEmpty()) {
            if (edt_CategoriaEntrada->CanFocus()) edt_CategoriaEntrada->SetFocus();
            throw rtl::Exception("Categoria de entrada não cadastrada");
        }
        SetSeqCategoriaEntrada(rtl::Variant(categoria));
        vPermiteTrasporteInterestadual = int(Opcao(c, "PERMITIR_TRANSP_INTERESTADUAL"));
        // Mapping runs only while old_Categoria is zero. Once it holds a category, a later exit
        // refreshes the options below but leaves the mapping alone.
        if (old_Categoria == 0) {
            buscaDeParaCategoria();
            AtualizaOrdensCompraMapeadas();
        }
        vRealizaApontamentoRetornoNotaRemessa = int(Opcao(c, "REALIZAR_APONTAMENTO_RET_REM"));
        vCategoriaServico = int(Opcao(c, "SERVICOS"));
        vIdModalidadeTransporte = int(Opcao(c, "ID_MODALIDADE_TRANSPORTE"));
        // Quantities are typed only on returns and complements.
        const bool quantidades = Opcao(c, "DEVOLUCAO") == 1 || Opcao(c, "NOTA_COMPLEMENTO") == 1;
        cxGrid1DBBandedTableView1QuantidadeConvertida->Options.Editing = quantidades;
        cxGrid1DBBandedTableView1QuantidadeCompra->Options.Editing = quantidades;
        BuscaCreditoCategoria(V_Categoria_CreditaICMS, V_Categoria_CreditaIPI, categoria);
        geraTitulosAutomaticos();
    }
    // 5
    AjustaColunaNotaRemessa();
    // 6
    if (!RxMemoryData->IsEmpty()) {
        // bound as a number: a CT-e's bare CST ("20") finds the stored code ('020')
        const double icms = U_Geral::TextoParaValor(RxMemoryData->FieldByName("IcmsDe").AsString(), 0);
        foundation_detail::Consulta q;
        q.Linha("SELECT ST.CODIGO_TIPO_TRIBUTACAO TIPO_TRIBUTACAO_ICMS, ST.SUBSTITUICAO_TRIBUTARIA, "
                "ST.CODIGO_TIPO_REDUCAO TIPO_REDUCAO_ICMS FROM KORVA_FIS.SITUACAO_TRIBUTARIA ST "
                "WHERE ST.CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO_ICMS");
        q.ParamByName("SITUACAO_ICMS").SetAsFloat(icms);
        q.Open();
        // Only a taxed situation with a reduction type offers "% Redução";
        // any other (060, 040, an unknown code) hides it.
        const bool tributada = !q.IsEmpty() && q.FieldByName("TIPO_TRIBUTACAO_ICMS").AsInteger() == 1;
        // A taxed situation with reduction type 2 shows the column; taxed with type 0 hides it and
        // zeroes the percentage below; an untaxed one hides it and leaves the stored percentage as
        // it is.
        const bool reducao = tributada && q.FieldByName("TIPO_REDUCAO_ICMS").AsInteger() != 0;
        cxGrid1DBBandedTableView1ReducaoIcms->Visible = reducao;
        // Fields can be written only in edit or insert state, so the auxiliary row is touched only
        // if it is already there, while the main row is put into edit when it is just browsing.
        // Neither is posted here.
        if (tributada && !reducao &&
            (RxMemoryDataAux->State() == db::dsEdit || RxMemoryDataAux->State() == db::dsInsert)) {
            RxMemoryDataAux->FieldByName("ReducaoIcms").SetAsFloat(0);
            if (RxMemoryData->State() == db::dsBrowse) RxMemoryData->Edit();
            RxMemoryData->FieldByName("ReducaoIcms").SetAsFloat(0);
        }
        // The order matters: the cleaning zeroes the three panel flags that
        // ConfiguraPaineisCategoria then sets. Reversed, a panel would be visible while its flag
        // said 0.
        LimpaDadosCategoria();
        ConfiguraPaineisCategoria();
    }
    // 7
    lbPreenchimento->SetVisible(edt_Data->EditValue().IsNullOrEmpty() || edt_CategoriaEntrada->Value() == 0);
    // 8
    HabilitaDesabilitaImpostoEntradaAutomatico();
    // 9. Trip-expense categories fill the distribution in the cost-object
    // dialog: only the account code stays open to typing in the grid.
    const bool distribuicao = Opcao(*q_CategoriaEntrada, "UTILIZA_DESPESA_VIAGEM") == 0;
    for (vcl::TcxGridColumn* col : {cxGrid5DBContaContabil, cxGrid5DBCodObjetoCusto, cxGrid5DBValor})
        col->Options.Editing = distribuicao;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraDescricaoCategoria() {
    // The lookup uses the text as typed and runs before the category is checked. A blank or
    // unknown code therefore clears the caption instead of leaving the previous description beside
    // it.
    const rtl::Variant descricao = U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO",
                                                         "SEQUENCIAL_CATEGORIA_ENTRADA", "",
                                                         rtl::Variant(edt_CategoriaEntrada->Text()));
    lblCategoria->SetCaption(descricao.IsNullOrEmpty() ? std::string() : descricao.AsString());
}

// Reads the flag the category exit has just set, so it must be called after that; with no category
// the flag is 0 and the column is hidden.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AjustaColunaNotaRemessa() {
    cxGrid1DBBandedTableView1NotaRemessa->Visible = vRealizaApontamentoRetornoNotaRemessa == 1;
}

// Merges the orders already in the memo with those of the mapped list. Both sets go into
// KORVA.CLAUSULA_IN, the memo's under key 98 and the list's under 99, and are read back as one
// list without repeats, after which the items are refreshed. With an empty list nothing happens
// and the memo stays as it was.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaOrdensCompraMapeadas() {
    db::TDataSet& oc = *RxMemoryOrdemCompra;
    if (oc.IsEmpty()) return;
    // 1
    oc.First();
    // Both keys are emptied first, or entries from an earlier run would come back into the memo at
    // the end.
    U_KORVA::LimpaClausulaIn(99);
    U_KORVA::LimpaClausulaIn(98);
    // 2
    rtl::TStringList& memo = Memo_OrdemCompra->Lines;
    // The lines are saved under key 98 before the memo is cleared, since memo is a reference to
    // the live control and not a copy. Blank lines are left out.
    for (int i = 0; i < memo.Count(); ++i)
        if (!rtl::Trim(memo[i]).empty()) U_KORVA::InsereClausulaIn(98, rtl::Variant(memo[i]));
    memo.Clear();
    // 3
    for (oc.First(); !oc.Eof(); oc.Next()) {
        const std::string numero = oc.FieldByName("NUMERO_ORDEM_COMPRA").AsString();
        foundation_detail::Consulta q;
        q.Linha("select O.Numero_Ordem from korva_mat.ordem_compra O where O.ano_ordem_compra = :ano_ordem_compra "
                "and O.Numero_Ordem_Compra = :Numero_Ordem_Compra");
        // Copy counts from 1, so the text is split at fixed positions: "2024/123" gives 2024 from
        // the first four characters and 123 from the sixth on, skipping the separator. A year of
        // any other length would split wrongly.
        q.ParamByName("ano_ordem_compra").SetAsFloat(U_Geral::TextoParaValor(rtl::Copy(numero, 1, 4), 0));
        q.ParamByName("Numero_Ordem_Compra").SetAsFloat(U_Geral::TextoParaValor(rtl::Copy(numero, 6, 1000), 0));
        q.Open();
        // An order that is not found, or has no number, is left out without a message.
        if (!q.IsEmpty() && !q.FieldByName("NUMERO_ORDEM").AsString().empty())
            U_KORVA::InsereClausulaIn(99, rtl::Variant(q.FieldByName("NUMERO_ORDEM").AsString()));
    }
    // 4
    foundation_detail::Consulta q;
    // The grouping removes repeats: a text stored under both 98 and 99 comes back as one line. No
    // sort is asked for, so the order of the lines is not fixed.
    q.Linha("SELECT CARACTER ORDEM_COMPRA FROM KORVA.CLAUSULA_IN WHERE CHAVE in(98,99) GROUP BY CARACTER");
    q.Open();
    for (; !q.Eof(); q.Next()) memo.Add(q.FieldByName("ORDEM_COMPRA").AsString());
    // 5
    AtualizaItensMapeados();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_PesquisaClick(rtl::TObject* Sender) {
    // Acts only for the search button itself, which is why the F3 key passes b_Pesquisa as the
    // sender; any other sender is ignored.
    if (Sender != b_Pesquisa) return;
    std::string escolha;
    AbrePesquisa("SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\" "
                 "FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA ORDER BY DESCRICAO",
                 2, escolha);
    // An empty choice means nothing was picked, and the current category stays untouched.
    if (escolha.empty()) return;
    edt_CategoriaEntrada->SetText(escolha);
    // Setting the text does not leave the field, so the exit is called by hand; without it the
    // picked category would show but its options would not be applied yet.
    edt_CategoriaEntradaExit(this);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaKeyDown(rtl::TObject*, vcl::Word& Key,
                                                                          vcl::TShiftState) {
    if (Key == vcl::VK_F3) b_PesquisaClick(b_Pesquisa);
}

// Runs on every change of either field and judges the date by its displayed text, whereas the
// category exit judges it by the edit value. The hint stays until both date and category are
// filled.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraPreenchimento() {
    lbPreenchimento->SetVisible(edt_Data->Text().empty() || edt_CategoriaEntrada->Value() == 0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaChange(rtl::TObject*) { MostraPreenchimento(); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_DataPropertiesChange(rtl::TObject*) { MostraPreenchimento(); }

// The entry date also bears on the automatic entry tax, so a changed date value repeats the check
// that the category exit makes.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_DataPropertiesEditValueChanged(rtl::TObject*) {
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

// ---- the category's panels ------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LimpaDadosCategoria() {
    // Drops what was entered under the panels: title, contract, instalment, due date and the three
    // lists. The category exit calls this whenever items are loaded, whether or not the category
    // has changed.
    NumeroTitulo.clear();
    SeqTituloPagar = 0;
    edtContrato->SetText("");
    txtContrato->SetCaption("");
    edtParcela->SetText("");
    txtValor->SetCaption("");
    edtDataVencimento->SetEditValue(rtl::Null);
    for (db::TRxMemoryData* t : {RxMemoryOrdemCompra, RxMemoryBO, RxMemoryOcAnimais}) {
        // Closing a memory table discards its rows; reopening leaves it empty but ready to take
        // new ones.
        t->Close();
        t->Open();
    }
    // Emptying the list posts and deletes nothing: the memo, which the
    // lookups and the posting read, follows it by hand.
    AtualizaMemoOrdemCompra();
    solicita_boletim_ocorrencia = 0;
    contrato_despesa = 0;
    ordem_compra_animais = 0;
}

// Chooses the panel from the open category query. The occurrence report comes before the expense
// contract, and the purchase-order panel is the fallback: a category with both of the first two
// options set shows only the occurrence report. The flags tell other code which choice was made.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfiguraPaineisCategoria() {
    const db::TQuery& c = *q_CategoriaEntrada;
    // 1
    solicita_boletim_ocorrencia = 0;
    contrato_despesa = 0;
    ordem_compra_animais = 0;
    for (vcl::TGroupBox* g :
         {gbOrdemCompra, gbBoletimOcorrencia, GRB_RegraFinanceira, gbContratoDespesas, gbOrdemCompraAnimais})
        g->SetVisible(false);
    // 2 to 4
    if (Opcao(c, "SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
        solicita_boletim_ocorrencia = 1;
        gbBoletimOcorrencia->SetVisible(true);
        // The financial rule accompanies the occurrence report only, and only for entry dates on
        // or after the configured start.
        if (NovaDevolucaoFinanceiraAtiva()) GRB_RegraFinanceira->SetVisible(true);
    } else if (Opcao(c, "CONTRATO_DESPESA") == 1) {
        gbContratoDespesas->SetVisible(true);
        contrato_despesa = 1;
    } else {
        gbOrdemCompra->SetVisible(true);
    }
    // 5. Cattle purchase orders override the rest.
    if (Opcao(c, "EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
        for (vcl::TGroupBox* g : {gbBoletimOcorrencia, gbContratoDespesas, gbOrdemCompra, GRB_RegraFinanceira})
            g->SetVisible(false);
        gbOrdemCompraAnimais->SetVisible(true);
        solicita_boletim_ocorrencia = 0;
        ordem_compra_animais = 1;
    } else {
        gbOrdemCompraAnimais->SetVisible(false);
        ordem_compra_animais = 0;
    }
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::NovaDevolucaoFinanceiraAtiva() {
    const rtl::Variant inicio = U_KORVA::RetornaConfiguracao("INICIO_NOVA_DEV_FINANCEIRA");
    // Without a configured start date the new rule counts as inactive.
    if (inicio.IsNullOrEmpty()) return false;
    // Dates compare as day numbers and the start day is included: with a start of 45000, an entry
    // on 45000 qualifies and one on 44999 does not.
    return double(edt_Data->Date()) >= double(inicio.AsDateTime());
}

// Rebuilds the whole memo rather than patching it, so one routine serves additions, edits and
// deletions. Year 2024 and number 15 give "2024/15", the same form verificaOrdemCompraDireta
// builds in its SQL; another separator would stop the orders from matching there. It only reads
// the list, so calling it from AfterPost does not trigger another post.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaMemoOrdemCompra() {
    rtl::TStringList& memo = Memo_OrdemCompra->Lines;
    memo.Clear();
    db::TDataSet& oc = *RxMemoryOrdemCompra;
    for (oc.First(); !oc.Eof(); oc.Next())
        memo.Add(oc.FieldByName("ANO_ORDEM_COMPRA").AsString() + "/" +
                 oc.FieldByName("NUMERO_ORDEM_COMPRA").AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryOrdemCompraAfterPost(db::TDataSet&) {
    AtualizaMemoOrdemCompra();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryOrdemCompraAfterDelete(db::TDataSet&) {
    AtualizaMemoOrdemCompra();
}

// Follows the invoice's occurrence reports to their sales orders and on to the charge type, and
// answers true if at least one has type 'CT'. Only the presence of a row counts, not its content.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BoletimPedidoCartao(double SequencialNotaEntrada) {
    foundation_detail::Consulta q;
    q.Linha(" select 1 bo_pedido_venda_cartao from korva_ven.boletim_ocorrencia_dev b, korva_ven.pedido p, "
            "korva_fin.especie_cobranca e where p.sequencial_pedido = b.sequencial_pedido and "
            "e.id_especie_cobranca = p.id_especie_cobranca and e.tipo = 'CT' and "
            "b.sequencial_nota_entrada = :sequencial_nota_entrada");
    q.ParamByName("sequencial_nota_entrada").SetAsFloat(SequencialNotaEntrada);
    q.Open();
    return !q.IsEmpty();
}

// ---- the related documents of a CT-e -----------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGridDBTableView1CustomDrawCell(
    vcl::TcxCustomGridTableView*, vcl::TCanvas* ACanvas, vcl::TcxGridTableDataCellViewInfo* AViewInfo,
    bool& ADone) {
    if (TipoDocumento() != "CTe") return;
    // The list's current row decides, for every cell drawn.
    db::TDataSet& d = *RxMemoryDocRelacionados;
    const std::string tipo = d.FieldByName("tipo_doc").AsString();
    const std::string situacao = d.FieldByName("situacao").AsString();
    const char* longo =
        "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada";
    // This flag outranks the type and status tests below; the type text then only selects which of
    // the two captions is shown.
    if (d.FieldByName("NotaNaoEncontrada").AsInteger() == 1) {
        ACanvas->Font.Color = vcl::clRed;
        pnlDocRefNaoEncontrado->SetVisible(true);
        lbDocRefNaoEncontrado->SetCaption(tipo == "Não Encon." ? "Documento Referenciado não encontrado" : longo);
    } else if (rtl::Copy(tipo, 1, 1) == "E" && situacao != "F") {
        ACanvas->Font.Color = vcl::clRed;
        pnlDocRefNaoEncontrado->SetVisible(true);
        lbDocRefNaoEncontrado->SetCaption(longo);
    } else if (rtl::Copy(tipo, 1, 1) == "S" && situacao != "I") {
        ACanvas->Font.Color = vcl::clBlue;
        pnlDocRefNaoEncontradoSaida->SetVisible(true);
    }
    // The background is painted first and ADone stays false, so the grid still draws the cell's
    // text over it in the font colour chosen above. Setting it to true would tell the grid the
    // cell is finished and leave it without text.
    ACanvas->FillRect(AViewInfo->Bounds);
    ADone = false;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDocRelacionadosBeforeInsert(db::TDataSet&) {}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDocRelacionadosBeforeEdit(db::TDataSet&) {}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDocRelacionadosBeforeDelete(db::TDataSet&) {}
