// The add-to-loading-list screen's moves: adding the selected or all
// listed orders, reopening one of the user's lists, taking orders off,
// moving an order up or down, the release to expedition and closing the
// screen while a list is shown.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "expedition/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_Adiciona_Pedido_Romaneio.h"
#include "sales/U_Adiciona_Pedido_Romaneio_Util.h"
#include "sales/U_DigitacaoPedido.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace adiciona_romaneio {


// The keys of the selected rows of a grid, in list order; `acao` sees each
// row current.
template <class F>
void PercorreSelecionados(vcl::TDBGrid* grid, F acao) {
    db::TDataSet* ds = grid->DataSet();
    const db::TBookmark foco = ds->GetBookmark();
    const int n = grid->SelectedRows.Count();
    std::vector<db::TBookmark> marcas;
    for (int i = 0; i < n; ++i) marcas.push_back(grid->SelectedRows[i]);
    for (const auto& m : marcas) {
        ds->GotoBookmark(m);
        acao();
    }
    if (foco.Valid()) ds->GotoBookmark(foco);  // an empty grid has no current row
}

// The loading order of the list's last row in the list's own order. The
// variant's list runs by plain loading order, so that row holds the highest
// number; read as the highest, it stays right while a title sorts the grid.
int OrdemUltimaLinha(db::TDataSet& ds, bool carregamento) {
    double ordem = 0;
    if (carregamento)
        for (ds.First(); !ds.Eof(); ds.Next()) ordem = std::max(ordem, Numero(ds.FieldByName("ORDEM_CARREGAMENTO")));
    ds.Last();
    if (!carregamento) ordem = Numero(ds.FieldByName("ORDEM_CARREGAMENTO"));
    return static_cast<int>(ordem);
}

}  // namespace adiciona_romaneio

using namespace adiciona_romaneio;

// ---- adding ------------------------------------------------------------------------------------------

// Each order in turn: on a chosen list its next loading order first; the
// key into the key text and the include array; then the include step.
void TF_AdicionaPedidoRomaneio::IncluiLote(const std::vector<double>& Pedidos) {
    clausula_in.clear();
    count = 0;
    for (double p : Pedidos) {
        if (count >= 1000) break;
        if (existe_romaneio) atualizaOrdemCarregamento(p, ordem_carregamento + 1);
        clausula_in += (clausula_in.empty() ? "" : ",") + Chave(p);
        sequencialPedidosIncluir[static_cast<size_t>(++count)] = p;
        ++ordem_carregamento;
    }
    if (carregamento_)
        incluiPedidosRomaneio(count, ordem_carregamento, sequencialPedidosIncluir, clausula_in, sequencial_romaneio);
    else
        incluiPedidosRomaneio(count, sequencialPedidosIncluir, clausula_in, sequencial_romaneio);
}

void TF_AdicionaPedidoRomaneio::b_AdicionaClick(rtl::TObject*) {
    clausula_in.clear();
    if (!Q_Pedidos->Active() || DBGrid1->SelectedRows.Count() == 0) {
        vcl::MessageDlg(kSelecione, vcl::mtError, {vcl::mbOK}, 0);
        return;
    }
    Classificacao c;
    std::vector<double> selecionados;
    PercorreSelecionados(DBGrid1, [&] {
        Classifica(c);
        selecionados.push_back(Numero(Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")));
    });
    if (carregamento_ && (c.dovozeda.size() > 1 || (c.dovozeda.size() == 1 && selecionados.size() > 1))) {
        vcl::MessageDlg(kDovozedaErro, vcl::mtError, {vcl::mbOK}, 0);
        return;
    }
    const bool mostrado = Q_Pedido_Romaneio->Active();
    std::vector<double> incluir;
    if (!mostrado) {
        sequencial_romaneio.clear();
        codigo_empresa = 0;
        if (carregamento_)
            incluir = selecionados;
        else if (!RegrasDovozedaSemRomaneio(c, incluir))
            return;
        if (!geraNovoRomaneio()) return;
    } else if (carregamento_) {
        if (!Q_Pedido_Romaneio->IsEmpty() && Numero(Q_Pedido_Romaneio->FieldByName("DOVOZEDA")) > 0 &&
            Q_Pedidos->FieldByName("COMPOSICAO").AsString() == "R") {
            vcl::MessageDlg("O Romaneio já possui um represente Dovozeda. Crie um novo Romaneio!! ", vcl::mtInformation,
                            {vcl::mbOK}, 0);
            return;
        }
        incluir = selecionados;
    } else {
        if (!RegrasDovozedaComRomaneio(c)) return;
        incluir = c.comuns;
    }
    ordem_carregamento = MaiorOrdemCarregamento();
    IncluiLote(incluir);
    AbrePedidos();
    AbreRomaneio();
    if (!existe_romaneio) {
        if (carregamento_ && mostrado) {
            // Orders added together to a list of this screen share the
            // number of orders now on it.
            db::TQuery q(nullptr);
            q.SetDatabaseName("Data_Base");
            q.SQL().Add("update /*PRG# 6544*/ korva_ven.pedido set ordem_carregamento = :ordem");
            q.SQL().Add("where sequencial_pedido in (" + clausula_in + ")");
            q.SQL().Add(kPedidoLivre);
            q.ParamByName("romaneio_livre").DataType = db::ftFloat;
            q.ParamByName("romaneio_livre").SetValue(RomaneioLivre(sequencial_romaneio));
            q.ParamByName("ordem").SetAsInteger(Q_Pedido_Romaneio->IsEmpty()
                                                    ? 0
                                                    : Q_Pedido_Romaneio->FieldByName("QUANTIDADE_REGISTROS").AsInteger());
            if (!clausula_in.empty()) q.ExecSQL();
            AbreRomaneio();
        } else {
            RenumeraRomaneio();
        }
    }
    if (mostrado) Q_Pedido_Romaneio->Last();
    AtualizaPeso();
    BotoesRomaneioMostrado();
    if (mostrado) Q_Pedido_Romaneio->Last();
}

void TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick(rtl::TObject*) {
    clausula_in.clear();
    count = 0;
    const bool mostrado = Q_Pedido_Romaneio->Active();
    AbrePedidos(mostrado);
    Classificacao c;
    std::vector<double> todos;
    Q_Pedidos->DisableControls();
    for (Q_Pedidos->First(); !Q_Pedidos->Eof(); Q_Pedidos->Next()) {
        Classifica(c);
        todos.push_back(Numero(Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")));
    }
    Q_Pedidos->First();
    Q_Pedidos->EnableControls();
    if (carregamento_) {
        DBGrid1->SelectedRows.SelectAll();
        if (Numero(Q_Pedidos->FieldByName("QTDE_DOVOZEDA")) > 1) {
            vcl::MessageDlg(kDovozedaErro, vcl::mtError, {vcl::mbOK}, 0);
            return;
        }
    }
    if (todos.empty()) return;

    if (!mostrado) {
        std::vector<double> incluir;
        if (carregamento_)
            incluir = todos;
        else if (!RegrasDovozedaSemRomaneio(c, incluir))
            return;
        codigo_empresa = 0;
        sequencial_romaneio.clear();
        Q_Pedidos->First();
        if (!geraNovoRomaneio()) return;
        gbRomaneio->SetCaption(" Romaneio Número - " + sequencial_romaneio);
        // On a chosen list the added orders follow its highest number.
        ordem_carregamento = existe_romaneio ? MaiorOrdemCarregamento() : 0;
        if (carregamento_) {
            IncluiLote(incluir);
        } else {
            clausula_in.clear();
            count = 0;
            for (double p : incluir) {
                if (count >= 1000) break;
                clausula_in += (clausula_in.empty() ? "" : ",") + Chave(p);
                sequencialPedidosIncluir[static_cast<size_t>(++count)] = p;
                atualizaOrdemCarregamento(p, ordem_carregamento + count);
            }
            incluiPedidosRomaneio(count, sequencialPedidosIncluir, clausula_in, sequencial_romaneio);
        }
        AbrePedidos();
        AbreRomaneio();
        if (!existe_romaneio) RenumeraRomaneio();
    } else {
        std::vector<double> incluir = todos;
        if (!carregamento_) {
            if (!RegrasDovozedaComRomaneio(c)) return;
            incluir = c.comuns;
        }
        clausula_in.clear();
        ordem_carregamento = MaiorOrdemCarregamento();
        // One by one: each order passes the checks alone and takes its own
        // next number.
        for (double p : incluir) {
            AbreRomaneio();
            std::string romaneio = sequencial_romaneio;
            if (romaneio.empty() && !Q_Pedido_Romaneio->IsEmpty())
                romaneio = Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsString();
            int ordemPedido = ordem_carregamento + 1;
            if (!existe_romaneio) {
                ordemPedido = OrdemUltimaLinha(*Q_Pedido_Romaneio, carregamento_) + 1;
                if (!carregamento_) ordem_carregamento = ordemPedido;
            }
            sequencialPedidosIncluir[1] = p;
            if (carregamento_) {
                try {
                    incluiPedidosRomaneio(1, ordemPedido, sequencialPedidosIncluir, Chave(p), romaneio);
                } catch (const ERecusaObjetoCusto&) {
                    // Refused by its cost object; the others go on. Any
                    // other abort (a failed login) ends the whole add.
                }
            } else {
                atualizaOrdemCarregamento(p, ordemPedido);
                incluiPedidosRomaneio(1, sequencialPedidosIncluir, Chave(p), romaneio);
            }
            ++ordem_carregamento;
        }
        AbrePedidos(true);
        AbreRomaneio();
    }
    AtualizaPeso();
    BotoesRomaneioMostrado();
}

void TF_AdicionaPedidoRomaneio::b_RomaneioClick(rtl::TObject*) {
    const rtl::Variant v = PesquisaGlobal5()->Open(
        "SELECT " + Prg() +
            " SEQUENCIAL_ROMANEIO \"Romaneio\", DATA \"Data\" FROM korva_ven.romaneio WHERE usuario_visto = "
            "USER AND expedido = 0",
        1, 1, 1, pgWordSearch);
    if (v.IsNullOrEmpty()) return;
    const std::string chave = Chave(v.AsFloat());
    validaRomaneioRoteirizado(chave);
    sequencial_romaneio = chave;
    AbreRomaneio();
    gbRomaneio->SetCaption(" Romaneio Número - " + sequencial_romaneio);
    habilitaBotoesRoteirizacao(sequencial_romaneio);
    BotoesRomaneioMostrado();
    if (carregamento_) existe_romaneio = true;
}

// ---- taking off ------------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::ExcluiRomaneioVazio() {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    for (const char* l : {"delete /*PRG# 0231*/ from korva_ven.romaneio r",
                          " where not exists (select 1 from korva_ven.pedido where sequencial_romaneio = r.sequencial_romaneio)",
                          "   and usuario_visto = user", "   and r.sequencial_romaneio = :sequencial_romaneio"})
        q.SQL().Add(l);
    if (carregamento_)
        q.SQL().Add(
            "   and not exists (select 1 from korva_ven.item_romaneio where sequencial_romaneio = r.sequencial_romaneio)");
    q.ParamByName("sequencial_romaneio").SetAsFloat(rtl::StrToFloat(sequencial_romaneio));
    q.ExecSQL();
}

void TF_AdicionaPedidoRomaneio::Remove(bool todos) {
    sequencial_pedido = 0;
    U_KORVA::LimpaClausulaIn(0);
    // "<<" on a shown list that holds no order still deletes the empty list
    // and leaves the screen without one.
    if (!Q_Pedido_Romaneio->Active() ||
        (!todos && (Q_Pedido_Romaneio->IsEmpty() || DBGrid2->SelectedRows.Count() == 0))) {
        vcl::MessageDlg(kSelecione, vcl::mtError, {vcl::mbOK}, 0);
        return;
    }
    if (todos) {
        // "<<" marks only the orders that may leave (closing with No comes
        // here too).
        db::TDataSet* ds = Q_Pedido_Romaneio;
        const db::TBookmark foco = ds->GetBookmark();
        DBGrid2->SelectedRows.Clear();
        ds->DisableControls();
        for (ds->First(); !ds->Eof(); ds->Next())
            if (PodeTirar()) DBGrid2->SelectedRows.Select(ds->GetBookmark(), true);
        if (foco.Valid()) ds->GotoBookmark(foco);
        ds->EnableControls();
    }
    // An order with expedited lots stays on the list whatever the buttons
    // offered, and is not checked for an invoice.
    std::vector<double> chaves;
    std::optional<double> faturado;
    PercorreSelecionados(DBGrid2, [&] {
        if (faturado || !PodeTirar()) return;
        const double p = Numero(Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO"));
        if (Q_Pedido_Romaneio->FieldByName("SITUACAO").AsString() == "F") {
            faturado = p;
            return;
        }
        chaves.push_back(p);
    });
    if (faturado) foundation::RecusaPedidoFaturado(*faturado);
    if (!todos && chaves.empty()) return;  // nothing selected may leave: the list stays as it is
    if (!chaves.empty()) {
        // The grid was read before: an order billed since stops everything,
        // one another session moved to its list stays there.
        const double romaneio = rtl::StrToFloat(sequencial_romaneio);
        foundation::DesvinculaPedidosRomaneio(chaves, romaneio, [&] {
            db::TQuery q(nullptr);
            q.SetDatabaseName("Data_Base");
            q.SQL().Add("update /*PRG# 0231*/ korva_ven.pedido set sequencial_romaneio = :sequencial_romaneio,");
            q.SQL().Add("ordem_carregamento = 0");
            if (carregamento_) {
                std::string lista;
                for (double c : chaves) lista += (lista.empty() ? "" : ",") + Chave(c);
                q.SQL().Add(" where sequencial_pedido in (" + lista + ")");
            } else {
                for (double c : chaves) U_KORVA::InsereClausulaIn(0, rtl::Variant(c));
                q.SQL().Add("where sequencial_pedido in (select numero from korva.clausula_in where chave = 0)");
            }
            q.SQL().Add(kPedidoNoRomaneio);
            q.ParamByName("sequencial_romaneio").DataType = db::ftFloat;
            q.ParamByName("sequencial_romaneio").Clear();
            q.ParamByName("romaneio_atual").SetAsFloat(romaneio);
            q.ExecSQL();
        });
    }
    AbrePedidos();
    AbreRomaneio();
    if (!todos && !Q_Pedido_Romaneio->IsEmpty()) {
        AtualizaPeso();
        AbrePedidos();
        RenumeraRomaneio();
    } else {
        if (Q_Pedido_Romaneio->IsEmpty()) ExcluiRomaneioVazio();
        SemRomaneio();
        b_Romaneio->SetEnabled(false);
        b_Romaneio->SetVisible(false);
    }
    U_KORVA::LimpaClausulaIn(0);
}

void TF_AdicionaPedidoRomaneio::b_RemoveClick(rtl::TObject*) { Remove(false); }

void TF_AdicionaPedidoRomaneio::b_Remove_TodosClick(rtl::TObject*) { Remove(true); }

bool TF_AdicionaPedidoRomaneio::PodeTirar() {
    return Numero(Q_Pedido_Romaneio->FieldByName("QDTE_EXPEDIDO")) <= 0;
}

void TF_AdicionaPedidoRomaneio::BotoesRemocao(bool permitido) {
    const bool livre =
        permitido && (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty() || PodeTirar());
    b_Remove->SetEnabled(livre);
    b_Remove_Todos->SetEnabled(livre);
}

void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterScroll(db::TDataSet& DataSet) {
    if (DataSet.IsEmpty()) return;
    BotoesRemocao(true);
    const double ordemAtual = Numero(DataSet.FieldByName("ORDEM_CARREGAMENTO"));
    b_Sobe->SetEnabled(ordemAtual != 1);
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("select " + Prg() + " max(ordem_carregamento) ordem from korva_ven.pedido");
    q.SQL().Add("where sequencial_romaneio = :romaneio");
    q.ParamByName("romaneio").SetAsFloat(Numero(DataSet.FieldByName("SEQUENCIAL_ROMANEIO")));
    q.Open();
    b_Desce->SetEnabled(ordemAtual != Numero(q.Fields(0)));
}

// ---- loading order ----------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::ReposicionaRegistro() {
    const rtl::Variant pedido = Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO").Value();
    AbreRomaneio();
    Q_Pedido_Romaneio->Locate("SEQUENCIAL_PEDIDO", pedido);
}

// The stored routine swaps the current order with its neighbour on the list.
void TF_AdicionaPedidoRomaneio::MoveOrdem(const char* rotina) {
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty()) return;
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("BEGIN");
    q.SQL().Add(std::string("KORVA_VEN.PKG_PEDIDO.") + rotina + "(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO);");
    q.SQL().Add("COMMIT;");
    q.SQL().Add("END;");
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").Value());
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO").Value());
    q.ExecSQL();
    ReposicionaRegistro();
}

void TF_AdicionaPedidoRomaneio::b_SobeClick(rtl::TObject*) { MoveOrdem("ADIANTA_ORDEM_CARREGAMENTO"); }
void TF_AdicionaPedidoRomaneio::b_DesceClick(rtl::TObject*) { MoveOrdem("RETARDA_ORDEM_CARREGAMENTO"); }

// ---- release ------------------------------------------------------------------------------------------------

bool TF_AdicionaPedidoRomaneio::EnviaExpedicao() {
    if (Q_Inverte_Ordem) Q_Inverte_Ordem->Close();
    std::string chave = sequencial_romaneio;
    if (chave.empty() && Q_Pedido_Romaneio->Active() && !Q_Pedido_Romaneio->IsEmpty())
        chave = Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsString();
    if (chave.empty()) return false;
    const double romaneio = rtl::StrToFloat(chave);
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    if (!lista.ValidaTipoFretePedidoRomaneio(romaneio)) return false;

    const double empresaLinha = Q_Pedido_Romaneio->Active() && !Q_Pedido_Romaneio->IsEmpty()
                                    ? Numero(Q_Pedido_Romaneio->FieldByName("CODIGO_EMPRESA"))
                                    : lista.EmpresaSelecionada();
    if (carregamento_ || U_KORVA::ConsultaSefazProcesso("ROMANEIO", empresaLinha, 0)) {
        rtl::TFreeOnExit<TF_ExpedicaoNovoConsultaClienteSefaz> consulta(
            vcl::CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>(this));
        consulta->gerenciaConsultaClienteSefaz(romaneio);
        if (consulta->bloqueado) {
            vcl::MessageDlg("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + chave + ") possui Cliente(s) Bloqueado(s). \r" +
                                consulta->sMsg,
                            vcl::mtError, {vcl::mbOK}, 0);
            return false;
        }
        if (consulta->qtdeNaoConsultado > 0) {
            if (vcl::MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
                                "para Expedição?",
                                vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
                return false;
            try {
                if (!consulta->validarPedidosSemConsulta()) return false;
            } catch (const rtl::EAbort&) {
                return false;
            }
        }
    }

    db::TDatabase* banco = lista.MainTable->Database();
    if (!banco->InTransaction()) banco->StartTransaction();
    try {
        if (!carregamento_) {
            db::TQuery q(nullptr);
            q.SetDatabaseName("Data_Base");
            q.SQL().Add(" select /*PRG# 0231*/ utiliza_ordem_entrega ");
            q.SQL().Add("   from korva_ven.parametros where codigo_empresa = :codigo_empresa");
            q.ParamByName("codigo_empresa").SetAsFloat(lista.EmpresaSelecionada());
            q.Open();
            if (q.IsEmpty()) {
                vcl::MessageDlg("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de "
                                "vendas. ",
                                vcl::mtWarning, {vcl::mbOK}, 0);
                throw rtl::EAbort();
            }
            if (Numero(q.Fields(0)) == 1) {
                Q_Inverte_Ordem->ParamByName("p_sequencial_romaneio").SetAsFloat(romaneio);
                Q_Inverte_Ordem->ExecSQL();
            }
        }
        db::TQuery u(nullptr);
        u.SetDatabaseName("Data_Base");
        u.SQL().Add(" update " + Prg() + " korva_ven.romaneio set expedido = 1, ");
        u.SQL().Add("   observacoes = :observacoes ");
        u.SQL().Add(" where sequencial_romaneio = :romaneio");
        u.ParamByName("observacoes").SetAsString(Edit1->Text());
        u.ParamByName("romaneio").SetAsFloat(romaneio);
        u.ExecSQL();
        if (banco->InTransaction()) banco->Commit();
    } catch (...) {
        if (banco->InTransaction()) banco->Rollback();
        throw;
    }
    SemRomaneio();
    habilitaBotaoRomaneio();
    Edit1->SetText("");
    return true;
}

void TF_AdicionaPedidoRomaneio::b_enviarClick(rtl::TObject*) {
    if (!EnviaExpedicao()) throw rtl::EAbort();
}

void TF_AdicionaPedidoRomaneio::FormCloseQuery(rtl::TObject*, bool& CanClose) {
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty()) return;
    // A list on the variant's screen is released or emptied first.
    if (carregamento_) {
        CanClose = false;
        return;
    }
    try {
        if (vcl::MessageDlg("Deseja enviar o romaneio gerado para expedição ?", vcl::mtConfirmation,
                            {vcl::mbYes, vcl::mbNo}, 0) == vcl::mrYes)
            CanClose = EnviaExpedicao();
        else {
            Remove(true);
            CanClose = !Q_Pedido_Romaneio->Active();
        }
    } catch (const rtl::EAbort&) {
        CanClose = false;
    }
}
