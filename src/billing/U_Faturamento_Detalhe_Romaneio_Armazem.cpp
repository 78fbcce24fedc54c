// The load shipped from an outside warehouse: its return invoice, the
// reception file the warehouse sends back (stored whole on the load, read by
// the warehouse's layout, validated by the database), its undo and the lots
// it made.
#include <map>
#include <optional>
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "billing/detail/ArquivoArmazem.h"
#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

namespace {

[[noreturn]] void ErroArmazem(const std::string& texto) {
    vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
    throw rtl::EAbort();
}

// The reading of the file takes "." as the decimal separator, and gives the
// user's back however it ends.
class SeparadorPonto {
public:
    SeparadorPonto() : antes_(rtl::FormatSettings.DecimalSeparator) { rtl::FormatSettings.DecimalSeparator = '.'; }
    ~SeparadorPonto() { rtl::FormatSettings.DecimalSeparator = antes_; }

private:
    char antes_;
};

// The return invoice can be changed only while no file is stored.
void LiberaNotaRetornoArmazem(vcl::TDBEdit* edit, vcl::TSpeedButton* busca, bool libera) {
    edit->SetEnabled(libera);
    edit->Color = libera ? vcl::clWindow : vcl::clMenu;
    busca->SetEnabled(libera);
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::CriaArmazem() {
    using namespace vcl;
    auto* topo = DBEditNotaRetorno->Parent();
    Make<TLabel>(this, topo, "lblNumeroNotaRetorno").Caption("Número").Pos(204, 8);
    txtNotaEntrada = Make<TDBText>(this, topo, "txtNotaEntrada").Bounds(250, 8, 60, 15);
    txtNotaEntrada->SetDataField("NOTA_ENTRADA");
    Make<TLabel>(this, topo, "lblDataEmissaoNotaRetorno").Caption("Data Emissão").Pos(300, 8);
    txtDataEmissaoNotaEntrada = Make<TDBText>(this, topo, "txtDataEmissaoNotaEntrada").Bounds(370, 8, 70, 15);
    txtDataEmissaoNotaEntrada->SetDataField("DATA_EMISSAO");
    if (F_Faturamento)
        for (TDBText* t : {txtNotaEntrada, txtDataEmissaoNotaEntrada}) t->SetDataSource(F_Faturamento->DS_Romaneio);
    B_importar->Left = 460;
    B_Detalhes->Left = 584;

    // The load's items with their totals.
    auto* totais = Make<TPanel>(this, TabPedidosArmazem, "pnlTotaisArmazem").Align(alBottom).Height(26).Get();
    Make<TLabel>(this, totais, "lblPesoTotalArmazem").Caption("Peso Total").Pos(8, 6);
    txtPesoTotalArmazem = Make<TDBText>(this, totais, "txtPesoTotalArmazem").Bounds(70, 6, 100, 15);
    txtPesoTotalArmazem->SetDataField("QUANTIDADE_QUILOS");
    Make<TLabel>(this, totais, "lblValorTotalArmazem").Caption("Valor Total").Pos(190, 6);
    txtValorTotalArmazem = Make<TDBText>(this, totais, "txtValorTotalArmazem").Bounds(260, 6, 100, 15);
    txtValorTotalArmazem->SetDataField("VALOR_TOTAL");
    for (TDBText* t : {txtPesoTotalArmazem, txtValorTotalArmazem}) t->SetDataSource(DS_TotalItem);
    grdPedidosArmazem = Make<TcxGrid>(this, TabPedidosArmazem, "grdPedidosArmazem").Align(alClient);
    grdPedidosArmazemDBTableView1 = Make<TcxGridDBTableView>(this, grdPedidosArmazem, "grdPedidosArmazemDBTableView1");
    grdPedidosArmazemDBTableView1->DataController.SetDataSource(DS_Item_Pedido);
    grdPedidosArmazemDBTableView1->OptionsData.Editing = false;
    grdPedidosArmazemDBTableView1->OptionsView.Footer = true;
    const struct {
        const char* Campo;
        const char* Titulo;
        bool Soma;
    } colunas[] = {{"SEQUENCIAL_PEDIDO", "Pedido", false},       {"CODIGO_PRODUTO", "Produto", false},
                   {"DESCRICAO", "Descrição", false},            {"QUANTIDADE_EXPEDIDO", "Quantidade", true},
                   {"QUANTIDADE_PESO", "Volume", true},          {"TIPO_UNIDADE_MEDIDA", "Und", false},
                   {"QUANTIDADE_PESO_BRUTO", "Peso Bruto", true}};
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBColumn>(this, grdPedidosArmazemDBTableView1,
                                          std::string("grdPedidosArmazemDBTableView1") + c.Campo)
                        .Get();
        col->Caption = c.Titulo;
        col->DataBinding.FieldName = c.Campo;
        if (c.Soma) col->Summary.FooterKind = skSum;
    }
    auto* nivel = Make<TcxGridLevel>(this, grdPedidosArmazem, "grdPedidosArmazemLevel1").Get();
    nivel->SetGridView(grdPedidosArmazemDBTableView1);

    grdInconsistencias = Make<TDBGrid>(this, TabInconsistencias, "grdInconsistencias").Align(alClient);
    grdInconsistencias->SetDataSource(DS_Inconsistencias);
    grdInconsistencias->ReadOnly = true;
    for (const auto& [campo, titulo] : {std::pair{"TIPO", "Tipo"}, std::pair{"DESCRICAO", "Descrição"}}) {
        TColumn* c = grdInconsistencias->Columns.Add();
        c->FieldName = campo;
        c->Title.SetCaption(titulo);
    }
    OpenDialog1 = Make<TOpenDialog>(this, "OpenDialog1");

    // The warehouse's layout: its fields in column order and the line size.
    Q_LayoutRetornoArmazenagem = billing_detail::ConsultaNomeada(this, "Q_LayoutRetornoArmazenagem", {
        "SELECT /*PRG#4407*/ C.*, SUM(C.TAMANHO) OVER () TAMANHO_LINHA",
        "  FROM KORVA_VEN.ARMAZEM_EXPORTACAO A, KORVA_VEN.LAYOUT_IMP_REGISTRO R, KORVA_VEN.LAYOUT_IMP_CAMPO C",
        " WHERE A.ID_ARMAZEM_EXPORTACAO = :ID_ARMAZEM_EXPORTACAO",
        "   AND R.ID_LAYOUT_IMP = A.ID_LAYOUT_INTEGRACAO_RET_FAT",
        "   AND C.ID_LAYOUT_IMP_REGISTRO = R.ID_LAYOUT_IMP_REGISTRO",
        " ORDER BY C.POSICAO_INICIAL",
    });
    Q_ValidaArquivo = billing_detail::ConsultaNomeada(this, "Q_ValidaArquivo", {
        "BEGIN",
        "  KORVA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA(:p_sequencial_romaneio, :p_sequencial_pedido,",
        "    :p_quantidade_caracteres, :p_codigo_produto, :p_quantidade, :p_peso, :p_codigo_barras, :p_linha,",
        "    :p_quantidade_expedido, :p_quantidade_peso, :p_quantidade_nota, :p_peso_nota, :p_valida_totais,",
        "    :p_valida_total_geral);",
        "END;",
    });
    Q_InsereTempRemessa = billing_detail::ConsultaNomeada(this, "Q_InsereTempRemessa", {
        "INSERT INTO /*PRG#4407*/ KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM",
        "  (CODIGO_PRODUTO, QUANTIDADE, UNIDADE, PESO, CODIGO_BARRAS, CARGA, SEQUENCIAL_PEDIDO, LINHA_ENTREGA)",
        "VALUES (:CODIGO_PRODUTO, :QUANTIDADE, :UNIDADE, :PESO, :CODIGO_BARRAS, :CARGA, :SEQUENCIAL_PEDIDO,",
        "        :LINHA_ENTREGA)",
    });
    // Totals per order and product, with the product's totals over all orders
    // and the last row marked.
    Q_TempRemessaArmazem = billing_detail::ConsultaNomeada(this, "Q_TempRemessaArmazem", {
        "SELECT /*PRG#4407*/ X.*,",
        "       (SELECT SUM(T2.QUANTIDADE) FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM T2",
        "         WHERE T2.CODIGO_PRODUTO = X.CODIGO_PRODUTO) QUANTIDADE_TOTAL,",
        "       (SELECT SUM(T3.PESO) FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM T3",
        "         WHERE T3.CODIGO_PRODUTO = X.CODIGO_PRODUTO) PESO_TOTAL,",
        "       CASE WHEN ROW_NUMBER() OVER (ORDER BY X.SEQUENCIAL_PEDIDO, X.CODIGO_PRODUTO) = COUNT(*) OVER ()",
        "            THEN 1 ELSE 0 END ULTIMO_REGISTRO",
        "  FROM (SELECT T.CODIGO_PRODUTO, T.SEQUENCIAL_PEDIDO, SUM(T.QUANTIDADE) QUANTIDADE, SUM(T.PESO) PESO",
        "          FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM T",
        "         GROUP BY T.CODIGO_PRODUTO, T.SEQUENCIAL_PEDIDO) X",
        " ORDER BY X.SEQUENCIAL_PEDIDO, X.CODIGO_PRODUTO",
    });
    Q_ImportacaoRemessa = billing_detail::ConsultaNomeada(this, "Q_ImportacaoRemessa", {
        "BEGIN",
        "  KORVA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA(:p_sequencial_romaneio);",
        "END;",
    });
    Q_DesfazerImportacao = billing_detail::ConsultaNomeada(this, "Q_DesfazerImportacao", {
        "BEGIN",
        "  KORVA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA(:p_sequencial_romaneio);",
        "  COMMIT;",
        "END;",
    });

    SpeedButton1->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::SpeedButton1Click);
    DBEditNotaRetorno->OnKeyDown = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoKeyDown);
    DBEditNotaRetorno->OnExit = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoExit);
    B_importar->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::B_importarClick);
    B_Detalhes->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::B_DetalhesClick);
}

// ---- the return invoice ----------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::SpeedButton1Click(rtl::TObject*) {
    if (DBEditNotaRetorno->CanFocus()) DBEditNotaRetorno->SetFocus();
    const rtl::Variant nota = PesquisaGlobal5()->Open(
        "SELECT /*PRG#4407*/ ne.nota_entrada \"Número\", ne.sequencial_nota_entrada \"Chave\",\n"
        "       ne.data_emissao \"Data Emissão\"\n"
        "  FROM korva_mat.nota_entrada ne\n"
        " WHERE ne.codigo_fornecedor IN (SELECT f.codigo_fornecedor\n"
        "                                  FROM korva_mat.fornecedor f, korva_ven.armazem_exportacao a\n"
        "                                 WHERE a.id_armazem_exportacao = " +
            rtl::FloatToStr(billing_detail::Numero(Campo("ID_ARMAZEM_EXPORTACAO"))) +
            "\n"
            "                                   AND f.id_entidade = a.id_entidade)\n"
            "   AND NOT EXISTS (SELECT 1 FROM korva_ven.romaneio r \n"
            "                    WHERE r.sequencial_nota_entrada = ne.sequencial_nota_entrada)",
        2, 1, 4, pgWordSearch);
    if (nota.IsNullOrEmpty()) return;
    EditaRomaneio();
    Campo("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
    DBEditNotaRetornoExit(DBEditNotaRetorno);
}

void TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && SpeedButton1->Enabled()) SpeedButton1->Click();
}

void TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoExit(rtl::TObject*) {
    const rtl::Variant chave = Campo("SEQUENCIAL_NOTA_ENTRADA").Value();
    rtl::Variant numero, emissao;
    if (!billing_detail::Vazio(Campo("SEQUENCIAL_NOTA_ENTRADA"))) {
        numero = U_KORVA::RetornaCampo("KORVA_MAT.NOTA_ENTRADA", "NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", "", chave);
        emissao = U_KORVA::RetornaCampo("KORVA_MAT.NOTA_ENTRADA", "DATA_EMISSAO", "SEQUENCIAL_NOTA_ENTRADA", "", chave);
    }
    if (Campo("NOTA_ENTRADA").Value() == numero && Campo("DATA_EMISSAO").Value() == emissao) return;
    EditaRomaneio();
    Campo("NOTA_ENTRADA").SetValue(numero.IsNullOrEmpty() ? rtl::Null : numero);
    Campo("DATA_EMISSAO").SetValue(emissao.IsNullOrEmpty() ? rtl::Null : emissao);
}

// ---- the reception file ----------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::estadoArquivoImportado() {
    const double romaneio = Campo("SEQUENCIAL_ROMANEIO").AsFloat();
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_Romaneio->Open();
    const bool semArquivo = Q_Romaneio->IsEmpty() || Q_Romaneio->FieldByName("ARQUIVO_IMPORTADO").IsNull();
    if (semArquivo) {
        B_importar->SetCaption("&Importar");
        TabInconsistencias->SetTabVisible(false);
        B_Detalhes->SetEnabled(false);
    } else {
        B_importar->SetCaption("Desfazer &Importar");
        for (db::TQuery* q : {Q_Inconsistencias, Q_InconsistenciasObrigatorias}) {
            q->Close();
            q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
            q->Open();
        }
        TabInconsistencias->SetTabVisible(!Q_Inconsistencias->IsEmpty());
        B_Detalhes->SetEnabled(Q_Inconsistencias->IsEmpty());
    }
    LiberaNotaRetornoArmazem(DBEditNotaRetorno, SpeedButton1, semArquivo);
}

void TF_Faturamento_Detalhe_Romaneio::B_importarClick(rtl::TObject*) {
    db::TDataSet& r = Romaneio();
    if (r.State() == db::dsEdit || r.State() == db::dsInsert) GravaRomaneio();
    if (billing_detail::Vazio(Campo("SEQUENCIAL_NOTA_ENTRADA"))) ErroArmazem("É necessário informar a Nota de Retorno! ");
    if (B_importar->Caption() == "Desfazer &Importar") {
        Q_DesfazerImportacao->ParamByName("p_sequencial_romaneio").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
        Q_DesfazerImportacao->ExecSQL();
        estadoArquivoImportado();
    } else {
        importaArquivoRemessa();
    }
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    Q_Item_Pedido->Open();
    atualizaTotalItens();
    pgcExpedicaoArmazem->SetActivePage(TabPedidosArmazem);
}

void TF_Faturamento_Detalhe_Romaneio::importaArquivoRemessa() {
    const double romaneio = Campo("SEQUENCIAL_ROMANEIO").AsFloat();
    Q_LayoutRetornoArmazenagem->Close();
    Q_LayoutRetornoArmazenagem->ParamByName("ID_ARMAZEM_EXPORTACAO").SetAsFloat(
        billing_detail::Numero(Campo("ID_ARMAZEM_EXPORTACAO")));
    Q_LayoutRetornoArmazenagem->Open();
    if (Q_LayoutRetornoArmazenagem->IsEmpty())
        ErroArmazem("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! ");
    detalhe_armazem::TLayoutArmazem layout;
    for (Q_LayoutRetornoArmazenagem->First(); !Q_LayoutRetornoArmazenagem->Eof(); Q_LayoutRetornoArmazenagem->Next())
        layout[rtl::UpperCase(rtl::Trim(Q_LayoutRetornoArmazenagem->FieldByName("NOME").AsString()))] = {
            int(Q_LayoutRetornoArmazenagem->FieldByName("POSICAO_INICIAL").AsInteger()),
            int(Q_LayoutRetornoArmazenagem->FieldByName("TAMANHO").AsInteger())};
    if (!OpenDialog1->Execute()) return;
    const std::string arquivo = OpenDialog1->FileName;

    db::TDatabase* banco = Q_Romaneio->Database();
    if (!banco->InTransaction()) banco->StartTransaction();
    try {
        const std::string conteudo = rtl::ReadFileText(arquivo);
        {
            db::TQuery q;
            billing_detail::Linhas(&q, {"update korva_ven.romaneio ", "set arquivo_importado = :arquivo_importado ",
                                        "where sequencial_romaneio = :sequencial_romaneio"});
            q.ParamByName("arquivo_importado").SetAsBlob(rtl::Bytes(conteudo.begin(), conteudo.end()));
            q.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
            q.ExecSQL();
        }
        {
            SeparadorPonto ponto;
            rtl::TStringList linhas;
            linhas.SetText(conteudo);
            auto texto = [](const std::optional<std::string>& t) { return t ? rtl::Variant(*t) : rtl::Variant(rtl::Null); };
            auto vazio = [](const std::optional<std::string>& s) { return rtl::Variant(s ? *s : std::string()); };
            for (int i = 0; i < linhas.Count(); ++i) {
                const std::string& linha = linhas[i];
                detalhe_armazem::LinhaArmazem l;
                try {
                    l = detalhe_armazem::LeLinhaArmazem(layout, linha);
                } catch (const rtl::EConvertError& e) {
                    // The clerk is told which file, line and field.
                    throw rtl::EConvertError("Arquivo " + rtl::ExtractFileName(arquivo) + ", linha " +
                                             std::to_string(i + 1) + ", " + e.Message());
                }

                db::TParams& v = Q_ValidaArquivo->Params();
                v.ParamByName("p_sequencial_romaneio").SetAsFloat(romaneio);
                v.ParamByName("p_sequencial_pedido").SetValue(l.PedidoNumero);
                v.ParamByName("p_quantidade_caracteres").SetAsInteger(rtl::Length(linha));
                v.ParamByName("p_codigo_produto").SetValue(l.Produto);
                v.ParamByName("p_quantidade").SetAsFloat(l.Quantidade);
                v.ParamByName("p_peso").SetValue(l.Peso);
                v.ParamByName("p_codigo_barras").SetValue(texto(l.Barras));
                v.ParamByName("p_linha").SetAsString(std::to_string(i + 1));
                for (const char* zero : {"p_quantidade_expedido", "p_quantidade_peso", "p_quantidade_nota", "p_peso_nota",
                                         "p_valida_totais", "p_valida_total_geral"})
                    v.ParamByName(zero).SetAsFloat(0);
                Q_ValidaArquivo->ExecSQL();

                db::TParams& t = Q_InsereTempRemessa->Params();
                t.ParamByName("CODIGO_PRODUTO").SetValue(l.Produto);
                t.ParamByName("QUANTIDADE").SetAsFloat(l.Quantidade);
                t.ParamByName("UNIDADE").SetValue(vazio(l.Unidade));
                t.ParamByName("PESO").SetValue(l.Peso);  // null when the layout has no weight
                t.ParamByName("CODIGO_BARRAS").SetValue(vazio(l.Barras));
                t.ParamByName("CARGA").SetValue(vazio(l.Carga));
                t.ParamByName("SEQUENCIAL_PEDIDO").SetValue(vazio(l.Pedido));
                t.ParamByName("LINHA_ENTREGA").SetValue(vazio(l.LinhaEntrega));
                Q_InsereTempRemessa->ExecSQL();
            }
            // The totals of each order and product against the orders.
            Q_TempRemessaArmazem->Close();
            Q_TempRemessaArmazem->Open();
            for (Q_TempRemessaArmazem->First(); !Q_TempRemessaArmazem->Eof(); Q_TempRemessaArmazem->Next()) {
                auto campo = [&](const char* n) { return Q_TempRemessaArmazem->FieldByName(n).Value(); };
                db::TParams& v = Q_ValidaArquivo->Params();
                v.ParamByName("p_sequencial_romaneio").SetAsFloat(romaneio);
                v.ParamByName("p_sequencial_pedido").SetAsFloat(rtl::StrToFloat(rtl::VarToStr(campo("SEQUENCIAL_PEDIDO"))));
                v.ParamByName("p_quantidade_caracteres").SetAsFloat(0);
                v.ParamByName("p_codigo_produto").SetValue(campo("CODIGO_PRODUTO"));
                v.ParamByName("p_quantidade").SetAsFloat(0);
                v.ParamByName("p_peso").SetAsFloat(0);
                v.ParamByName("p_codigo_barras").SetAsString(" ");
                v.ParamByName("p_linha").SetAsString("0");
                v.ParamByName("p_quantidade_expedido").SetValue(campo("QUANTIDADE"));
                v.ParamByName("p_quantidade_peso").SetValue(campo("PESO"));
                v.ParamByName("p_quantidade_nota").SetValue(campo("QUANTIDADE_TOTAL"));
                v.ParamByName("p_peso_nota").SetValue(campo("PESO_TOTAL"));
                v.ParamByName("p_valida_totais").SetAsFloat(1);
                v.ParamByName("p_valida_total_geral").SetValue(campo("ULTIMO_REGISTRO"));
                Q_ValidaArquivo->ExecSQL();
            }
            Q_TempRemessaArmazem->Close();
        }
        // The stored file's state; a file without mandatory findings is applied.
        estadoArquivoImportado();
        if (B_importar->Caption() == "Desfazer &Importar") {
            if (!Q_InconsistenciasObrigatorias->IsEmpty()) {
                vcl::MessageDlg("O Arquivo possui inconsistências. Por favor, verifique! ", vcl::mtInformation,
                                {vcl::mbOK});
                B_Detalhes->SetEnabled(false);
            } else {
                Q_ImportacaoRemessa->ParamByName("p_sequencial_romaneio").SetAsFloat(romaneio);
                Q_ImportacaoRemessa->ExecSQL();
                B_Detalhes->SetEnabled(true);
            }
        }
        if (banco->InTransaction()) banco->Commit();
        vcl::MessageDlg("Arquivo Importado com Sucesso! ", vcl::mtInformation, {vcl::mbOK});
    } catch (...) {
        // Nothing of this run stays; the button offers the undo of whatever
        // the database may still hold.
        B_importar->SetCaption("Desfazer &Importar");
        B_Detalhes->SetEnabled(false);
        LiberaNotaRetornoArmazem(DBEditNotaRetorno, SpeedButton1, false);
        if (banco->InTransaction()) banco->Rollback();
        EditaRomaneio();
        throw;
    }
}

void TF_Faturamento_Detalhe_Romaneio::B_DetalhesClick(rtl::TObject*) {
    rtl::TFreeOnExit<TF_Faturamento_Detalhe_Romaneio_Remessa> tela(
        vcl::CreateForm<TF_Faturamento_Detalhe_Romaneio_Remessa>(this, F_Faturamento_Detalhe_Romaneio_Remessa));
    tela->Q_Item_Pedido_Lote->Close();
    tela->Q_Item_Pedido_Lote->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    tela->Q_Item_Pedido_Lote->Open();
    tela->ShowModal();
}

void TF_Faturamento_Detalhe_Romaneio::Q_TotalItemAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"QUANTIDADE_QUILOS", "QUANTIDADE_QUILOS_BRUTO"}, ",0.000");
    billing_detail::Formato(DataSet, {"VALOR_TOTAL"}, ",0.00");
}
