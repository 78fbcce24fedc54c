// Sending the loading list to the cargo system: one AdicionarCarga per
// authorised invoice, the last request of a send that carries an invoice not
// yet integrated closing the load.
#include <exception>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "freight/cargosystem/Cargas.h"
#include "freight/cargosystem/Contracts.h"
#include "freight/cargosystem/Envelopes.h"
#include "freight/cargosystem/U_MultiCTe.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

using namespace cargosystem;

std::string Texto(db::TQuery* q, const char* campo) { return q->FieldByName(campo).AsString(); }

net::Owned<net::TXSDecimal> Decimal(db::TQuery* q, const char* campo) {
    auto d = net::MakeOwned<net::TXSDecimal>();
    d->SetAsBcd(q->FieldByName(campo).AsFloat());
    return d;
}

// Null reads as 0 and a fraction is cut, so 3.9 gives 3. This function serves GeraEndereco alone:
// inside the form's methods the same name finds the static member Inteiro first, so a change here
// does not reach the columns they read.
int32_t Inteiro(db::TQuery* q, const char* campo) {
    const db::TField& f = q->FieldByName(campo);
    return f.IsNull() ? 0 : static_cast<int32_t>(f.AsFloat());
}

// An address from the columns of one party's row.
net::Owned<Endereco> GeraEndereco(db::TQuery* q, const char* bairro, const char* cep, const char* ie,
                                  const char* logradouro, const char* numero, const char* cidade, const char* ibge) {
    auto e = net::MakeOwned<Endereco>();
    e->SetBairro(Texto(q, bairro));
    e->SetCEP(Texto(q, cep));
    e->SetInscricaoEstadual(Texto(q, ie));
    e->SetLogradouro(Texto(q, logradouro));
    e->SetNumero(Texto(q, numero));
    // The city is an object of its own inside the address. It is moved in, so the address owns it
    // and l must not be used afterwards.
    auto l = net::MakeOwned<Localidade>();
    l->SetDescricao(Texto(q, cidade));
    l->SetIBGE(Inteiro(q, ibge));
    e->SetCidade(std::move(l));
    return e;
}

// A builder's failure in its own words.
template <class F>
auto Gera(const char* quem, F&& f) {
    // Runs the builder and hands back its result unchanged. A failure is raised again with the
    // party's name in front and the original text in brackets, so the progress log tells which
    // part of the request could not be built.
    try {
        return f();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro na geração do ") + quem + ". (" + "\r\n" + e.what() + ")");
    }
}

}  // namespace

void TF_MultiCTe::btnEnviarNFeClick(rtl::TObject*) {
    RichEditProgresso->Lines.Clear();
    // The button's caption is the only thing that tells a send from a re-send here. Whoever
    // changes the text "Reenvia" must change this comparison too, or every run becomes a first
    // send that skips the integrated invoices.
    const bool reenvio = btnEnviarNFe->Caption() == "Reenvia";
    const std::string palavra = reenvio ? "reenvio" : "envio";
    try {
        ValidaConfiguracaoAPI();
        exibirLog("Iniciando o Envio da Carga.");
        ValidaSituacaoNFe();
        // A null INTEGRADO counts as not integrated, the same as 0. Both lambdas read the current
        // row of Q_NotasFiscais, so their answer changes as the loops move the cursor.
        auto integrada = [&] {
            const db::TField& integrado = Q_NotasFiscais->FieldByName("INTEGRADO");
            return !integrado.IsNull() && integrado.AsInteger() != 0;
        };
        // An authorised or transmitted invoice goes out unless it is already
        // integrated; a re-send sends them all again.
        auto seraEnviada = [&] {
            const std::string situacao = Texto(Q_NotasFiscais, "SITUACAO");
            return (situacao == "A" || situacao == "T") && (reenvio || !integrada());
        };
        // The load closes on the last request this run sends. Counting the
        // list's non-integrated invoices instead, and counting down on the
        // ones skipped, closes it too early on a re-send and never when an
        // integrated or cancelled invoice sits among them. A re-send of
        // invoices all integrated closes nothing and leaves the load's
        // protocol as it is.
        int contador = 0;
        bool novas = false;
        // The first pass only counts, because the closing request must be known before it is
        // built. With one integrated and two new invoices a first send gives contador 2 and novas
        // true: the first new one goes out with 2 and leaves the load open, the second goes out
        // with 1 and closes it. A re-send of the same list counts 3 and closes on the third.
        for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next())
            if (seraEnviada()) {
                ++contador;
                novas = novas || !integrada();
            }
        // The load row is reopened before the loop because EnviaNota writes the load's protocol
        // into it on the closing request, and the status query below reads the protocol from it.
        ReabreRomaneioMultiCTe();
        for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
            if (!seraEnviada()) continue;
            // An exception here ends the loop. Invoices accepted earlier keep the protocols
            // already posted, but the later ones do not go out and neither does the closing
            // request.
            EnviaNota(novas && contador == 1, palavra);
            --contador;
        }
    } catch (const std::exception& e) {
        exibirLog(" ");
        exibirLog("Erro no " + palavra + " da Carga. (" + "\r\n" + e.what() + ")", kCorErro);
    }
    // This runs after a failed send as well. It has its own try block so that an error in the
    // status query, or in reading the protocol, cannot prevent the refresh below.
    try {
        AtualizaSituacaoCarga(Inteiro(Q_RomaneioMultiCTe, "PROTOCOLO_INTEGRACAO"));
    } catch (...) {
        // No load row to ask about: the screen shows what it has.
    }
    B_LocalizaClick(nullptr);
}

// Checks the whole list before the first request goes out, so one invoice in a blocking situation
// stops the entire send. Situations other than these four pass here, and the send loop then skips
// those that are neither "A" nor "T". The check moves the cursor of Q_NotasFiscais, which is why
// the loops that follow start again with First.
void TF_MultiCTe::ValidaSituacaoNFe() {
    exibirLog("Realizando validação da situação das NFe(s).");
    for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
        const std::string s = Texto(Q_NotasFiscais, "SITUACAO");
        if (s == "P" || s == "V" || s == "I" || s == "D")
            throw rtl::Exception("Existe(m) Nota(s) com a situação \"" + Texto(Q_NotasFiscais, "SITUACAO_NOTA") +
                                 "\". Para o envio do Multi CTe todas as notas deverão estar com a situação "
                                 "\"Autorizada\".");
    }
    exibirLog("Validação da situação das NFe(s) concluída.", kCorSucesso);
}

// Sends the current invoice row and stores the protocols that come back. The item row is reopened
// for this invoice's order first, since the answer is written into it at the end. FXMLResponse and
// the logged request hold the last call only, so the log entry has to be made before another call
// is started.
void TF_MultiCTe::EnviaNota(bool Fecha, const std::string& Palavra) {
    auto servico = GetICargas(false, EnderecoServico(0), CriaHTTPRIO());
    ReabreItemMultiCTe(Q_NotasFiscais->FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    const std::string numero = Texto(Q_NotasFiscais, "NUMERO_DOCUMENTO");
    exibirLog("Preparando o " + Palavra + " da NFe: " + numero);
    // The service gets a plain pointer, so carga must stay alive until AdicionarCarga has
    // returned.
    auto carga = MontaCarga(Fecha);
    auto r = servico->AdicionarCarga(carga.get());
    const int codigo = r->CodigoMensagem();
    const std::string chave = Texto(Q_NotasFiscais, "ID_NOTA_FISCAL");
    const std::string prefixo =
        "Adicionar Cargar: Romaneio(" + rtl::FloatToStr(FSequencialRomaneio) + ") Nota Fiscal (" + numero + ")";
    // Recusa logs the refusal and raises, so it does not come back here. The code below relies on
    // that twice: the code has been accepted, and the answer's object is not null when its
    // protocols are read.
    if (!CodigoAceito("AdicionarCarga", codigo)) Recusa("AdicionarCarga", chave, codigo, r->Mensagem(), prefixo + " )");
    // An accepted answer without its protocols cannot be kept: the order is
    // not known to be on the load.
    if (!r->Objeto())
        Recusa("AdicionarCarga", chave, codigo, r->Mensagem() + " - NFe " + numero + " aceita sem protocolo",
               prefixo + " )");
    const int32_t pedido = r->Objeto()->protocoloIntegracaoPedido();
    const int32_t protocoloCarga = r->Objeto()->protocoloIntegracaoCarga();
    exibirLog("NFe: " + numero + " adicionada a carga com sucesso!", kCorSucesso);
    exibirLog(" ");
    GravaLogIntegracao("AdicionarCarga", chave, FXMLResponse, RequisicaoParaLog(), false,
                       MensagemRetorno(codigo, r->Mensagem(), true),
                       prefixo + " Protocolo Integracao (" + std::to_string(pedido) + ")");
    Q_ItemMultiCTe->Edit();
    Q_ItemMultiCTe->FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(Q_NotasFiscais->FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    // Acceptance does not mark the order as integrated. Only its protocol and the load's are
    // recorded, and the flag is written as 0, also on a re-send.
    Q_ItemMultiCTe->FieldByName("INTEGRADO").SetAsInteger(0);
    Q_ItemMultiCTe->FieldByName("PROTOCOLO_INTEGRACAO").SetAsInteger(pedido);
    Q_ItemMultiCTe->FieldByName("PROTOCOLO_INTEGRACAO_CARGA").SetAsInteger(protocoloCarga);
    Q_ItemMultiCTe->Post();
    // The load row takes its protocol from the closing request alone. A send that breaks off
    // earlier leaves the row's protocol as it was, although the item rows already carry the load's
    // protocol.
    if (Fecha) {
        Q_RomaneioMultiCTe->Edit();
        Q_RomaneioMultiCTe->FieldByName("PROTOCOLO_INTEGRACAO").SetAsInteger(protocoloCarga);
        Q_RomaneioMultiCTe->Post();
    }
}

// Builds the complete request for the current invoice row. Q_NotasFiscais must not move meanwhile,
// as the recipient, weights and delivery order all come from that row. The items and vehicles are
// queried again on each call, and the caller owns the result.
std::unique_ptr<CargaIntegracao> TF_MultiCTe::MontaCarga(bool Fecha) {
    db::TQuery* nf = Q_NotasFiscais;
    auto carga = std::make_unique<CargaIntegracao>();
    carga->SetDestinatario(GeraDestinatario());
    auto filial = net::MakeOwned<Filial2>();
    filial->SetCodigoIntegracao(Texto(Q_DadosAPI, "CODIGO_FILIAL_INTEG_MULTI_CTE"));
    carga->SetFilial(std::move(filial));
    // The driver's name decides whether a driver is sent, but only the CPF goes out. Without a
    // name the list is not set at all.
    if (!Texto(nf, "NOME_MOTORISTA").empty()) {
        net::List<net::Owned<Motorista>> motoristas;
        motoristas.push_back(net::MakeOwned<Motorista>());
        motoristas.back()->SetCPF(Texto(nf, "CPF_MOTORISTA"));
        carga->SetMotoristas(std::move(motoristas));
    }
    carga->SetNumeroCarga(rtl::FloatToStr(nf->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat()));
    carga->SetNumeroPedidoEmbarcador(rtl::FloatToStr(nf->FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    carga->SetPesoBruto(Decimal(nf, "PESO_BRUTO"));
    carga->SetPesoLiquido(Decimal(nf, "PESO_LIQUIDO"));
    carga->SetTipoPagamento(TipoPagamento::Pago);
    carga->SetTipoTomador(TipoTomador::Remetente);
    carga->SetRemetente(GeraRemetente());
    carga->SetOrdemEntrega(Inteiro(nf, "ORDEM_ENTREGA"));
    carga->SetDistancia(Decimal(nf, "TOTAL_KM"));

    // The query is closed before its parameter changes, so that Open runs it again for this
    // invoice instead of keeping the previous one's items.
    Q_ItensNotaFiscal->Close();
    Q_ItensNotaFiscal->ParamByName("ID_NOTA_FISCAL").SetAsFloat(nf->FieldByName("ID_NOTA_FISCAL").AsFloat());
    Q_ItensNotaFiscal->Open();
    net::List<net::Owned<Produto>> produtos;
    std::string codigoTipoCarga, descricaoTipoCarga;
    for (Q_ItensNotaFiscal->First(); !Q_ItensNotaFiscal->Eof(); Q_ItensNotaFiscal->Next()) {
        db::TQuery* i = Q_ItensNotaFiscal;
        auto p = net::MakeOwned<Produto>();
        p->SetCodigoProduto(Texto(i, "CODIGO_PRODUTO"));
        p->SetDescricaoProduto(Texto(i, "DESCRICAO"));
        p->SetCodigoGrupoProduto(Texto(i, "CODIGO_GRUPO"));
        p->SetDescricaoGrupoProduto(Texto(i, "DESCRICAO_GRUPO"));
        for (auto set : {&Produto::SetAltura, &Produto::SetLargura, &Produto::SetMetroCubito})
            (p.get()->*set)(net::MakeOwned<net::TXSDecimal>());
        p->SetPesoLiquidoUnitario(Decimal(i, "PESO_LIQUIDO"));
        p->SetPesoUnitario(Decimal(i, "PESO_BRUTO"));
        p->SetQuantidade(Decimal(i, "QUANTIDADE"));
        p->SetUnidadeMedida(Texto(i, "UNIDADE_MEDIDA"));
        p->SetValorUnitario(Decimal(i, "VALOR_UNITARIO"));
        p->SetProdutoLotes({});
        produtos.push_back(std::move(p));
        // The load has a single cargo type, while each item brings one. Every pass overwrites the
        // last, so with items of types 10 and 20, in that order, the load goes out as 20. An
        // invoice without items leaves both texts empty.
        codigoTipoCarga = Texto(i, "CODIGO_TIPO_CARGA");
        descricaoTipoCarga = Texto(i, "DESCRICAO_TIPO_CARGA");
    }
    carga->SetProdutos(std::move(produtos));
    auto operacao = net::MakeOwned<TipoOperacao>();
    operacao->SetCodigoIntegracao(Texto(Q_Romaneio, "tipo_operacao"));
    operacao->SetDescricao(Texto(Q_Romaneio, "descricao_tipo_operacao"));
    carga->SetTipoOperacao(std::move(operacao));
    auto tipoCarga = net::MakeOwned<TipoCargaEmbarcador>();
    tipoCarga->SetCodigoIntegracao(codigoTipoCarga);
    tipoCarga->SetDescricao(descricaoTipoCarga);
    carga->SetTipoCargaEmbarcador(std::move(tipoCarga));
    carga->SetTransportadoraEmitente(GeraTransportadora());

    Q_Veiculo->Close();
    Q_Veiculo->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    Q_Veiculo->Open();
    net::Owned<Veiculo> tracao;
    net::List<net::Owned<Veiculo>> reboques;
    for (Q_Veiculo->First(); !Q_Veiculo->Eof(); Q_Veiculo->Next()) {
        // The row with ORDEM 1 is the tractor and every other row is a trailer. The tractor has to
        // be read first: a trailer met while tracao is still null is listed but cannot pass its
        // model on. With rows 1, 2 and 3, all with models, the tractor ends up with the model of
        // row 3.
        if (Inteiro(Q_Veiculo, "ORDEM") == 1) {
            tracao = GeraVeiculo();
            continue;
        }
        reboques.push_back(GeraVeiculo());
        // The trailers' model is the tractor's: the cargo system plans the
        // combination by it. Without a tractor there is nothing to carry it.
        if (tracao && tracao->ModeloVeicular() && reboques.back()->ModeloVeicular()) {
            const ModeloVeicular& m = *reboques.back()->ModeloVeicular();
            // Each vehicle owns its model, so the trailer's is copied field by field. Moving it
            // would leave the trailer without one.
            auto copia = net::MakeOwned<ModeloVeicular>();
            copia->SetCodigoIntegracao(m.CodigoIntegracao());
            copia->SetDescricao(m.Descricao());
            copia->SetTipoModeloVeicular(m.TipoModeloVeicular());
            tracao->SetModeloVeicular(std::move(copia));
        }
    }
    // Trailers hang from the tractor, so without a tractor they are dropped and the request
    // carries neither vehicle nor model.
    if (tracao) {
        tracao->SetReboques(std::move(reboques));
        // The load's own model is filled before tracao is moved into the request, because tracao
        // cannot be read after that. It takes the code only, which by now may be the one copied
        // from a trailer.
        auto modelo = net::MakeOwned<ModeloVeicular>();
        if (tracao->ModeloVeicular()) modelo->SetCodigoIntegracao(tracao->ModeloVeicular()->CodigoIntegracao());
        carga->SetVeiculo(std::move(tracao));
        carga->SetModeloVeicular(std::move(modelo));
    }
    carga->SetFecharCargaAutomaticamente(Fecha);
    return carga;
}

net::Owned<Pessoa> TF_MultiCTe::GeraDestinatario() {
    return Gera("Destinatário", [&] {
        db::TQuery* q = Q_NotasFiscais;
        auto p = net::MakeOwned<Pessoa>();
        p->SetCPFCNPJ(Texto(q, "CNPJ_CPF_DEST"));
        p->SetCodigoAtividade(Inteiro(q, "CODIGO_ATIVIDADE_DEST"));
        p->SetNumeroCartaoCIOT(Texto(q, "NUMERO_CARTAO_CIOT_DEST"));
        p->SetRGIE(Texto(q, "INSCRICAO_ESTADUAL_DEST"));
        p->SetRazaoSocial(Texto(q, "NOME_DEST"));
        p->SetEndereco(GeraEndereco(q, "BAIRRO_DEST", "CEP_DEST", "INSCRICAO_ESTADUAL_DEST", "LOGRADOURO_DEST",
                                    "NUMERO_DEST", "MUNICIPIO_DEST", "CODIGO_MUNICIPIO_DEST"));
        // An empty type is read as a legal person at home: the registry's
        // default entity.
        const std::string tipo = rtl::Copy(Texto(q, "TIPO_DEST"), 1, 1);
        p->SetTipoPessoa(tipo == "F" ? TipoPessoa::Fisica : TipoPessoa::Juridica);
        // Only the first letter counts. "F" gives a natural person and "J" a legal person, both at
        // home; an empty text gives a legal person at home; another letter such as "E" gives a
        // legal person abroad.
        p->SetClienteExterior(tipo != "F" && tipo != "J" && !tipo.empty());
        return p;
    });
}

net::Owned<Pessoa> TF_MultiCTe::GeraRemetente() {
    return Gera("Remetente", [&] {
        db::TQuery* q = Q_Remetente;
        auto p = net::MakeOwned<Pessoa>();
        p->SetAtualizarEnderecoPessoa(true);
        p->SetCPFCNPJ(Texto(q, "CNPJ_CPF"));
        p->SetCodigoAtividade(Inteiro(q, "CODIGO_ATIVIDADE"));
        p->SetNumeroCartaoCIOT(Texto(q, "NUMERO_CARTAO_CIOT"));
        p->SetRGIE(Texto(q, "INSCRICAO_ESTADUAL"));
        p->SetRazaoSocial(Texto(q, "RAZAO_SOCIAL"));
        p->SetNomeFantasia(Texto(q, "NOME_FANTASIA"));
        p->SetEndereco(GeraEndereco(q, "BAIRRO", "CEP", "INSCRICAO_ESTADUAL", "ENDERECO", "NUMERO", "CIDADE",
                                    "CODIGO_MUNICIPIO_IBGE"));
        // The default differs from the recipient's: here anything but "J", an empty type included,
        // is sent as a natural person.
        p->SetTipoPessoa(rtl::Copy(Texto(q, "TIPO_PESSOA"), 1, 1) == "J" ? TipoPessoa::Juridica : TipoPessoa::Fisica);
        return p;
    });
}

net::Owned<Empresa> TF_MultiCTe::GeraTransportadora() {
    return Gera("Transportadora", [&] {
        db::TQuery* q = Q_Transportadora;
        // A closed or empty query stops the send before the request is posted, and Gera puts the
        // party's name in front of this message.
        if (!q->Active() || q->IsEmpty()) throw rtl::Exception("Transportadora não informada ou não localizada.");
        auto e = net::MakeOwned<Empresa>();
        e->SetCNPJ(Texto(q, "CNPJ_CPF"));
        e->SetNomeFantasia(Texto(q, "NOME_FANTASIA"));
        e->SetRNTRC(Texto(q, "RNTRC"));
        e->SetRazaoSocial(Texto(q, "RAZAO_SOCIAL"));
        // Only the value 1 releases the payment; null reads as 0 and gives false.
        e->SetLiberacaoParaPagamentoAutomatico(Inteiro(q, "LIBERACAO_PAGAMENTO") == 1);
        e->SetEndereco(GeraEndereco(q, "BAIRRO", "CEP", "INSCRICAO_ESTADUAL", "ENDERECO", "NUMERO", "CIDADE",
                                    "CODIGO_MUNICIPIO_IBGE"));
        return e;
    });
}

// Serves the tractor and the trailers alike, from the current row of Q_Veiculo. The ownership type
// is the exception: it comes from Q_Romaneio, so all vehicles of the list share it.
net::Owned<Veiculo> TF_MultiCTe::GeraVeiculo() {
    return Gera("Veiculo", [&] {
        db::TQuery* q = Q_Veiculo;
        auto v = net::MakeOwned<Veiculo>();
        v->SetAtivo(true);
        // The columns must hold the enumerations' own numbers. The casts check no range, and a
        // null becomes the value 0.
        v->SetTipoVeiculo(static_cast<TipoVeiculo>(Inteiro(q, "TIPO_VEICULO")));
        v->SetTipoRodado(static_cast<TipoRodado>(Inteiro(q, "TIPO_RODADO")));
        v->SetTipoCarroceria(static_cast<TipoCarroceria>(Inteiro(q, "TIPO_CARROCERIA")));
        v->SetTipoPropriedadeVeiculo(static_cast<TipoPropriedadeVeiculo>(Inteiro(Q_Romaneio, "tipo_transporte")));
        v->SetPlaca(Texto(q, "PLACA_VEICULO"));
        v->SetRenavam(Texto(q, "RENAVAM"));
        v->SetRNTC(Texto(q, "RNTRC"));
        v->SetCapacidadeKG(Inteiro(q, "CAPACIDADE_CARGA"));
        v->SetUF(Texto(q, "UF_PLACA"));
        auto m = net::MakeOwned<ModeloVeicular>();
        m->SetCodigoIntegracao(Texto(q, "CODIGO_MODELO_VEICULAR"));
        m->SetDescricao(Texto(q, "DESCRICAO_MODELO_VEICULAR"));
        m->SetTipoModeloVeicular(static_cast<TipoModeloVeicularCarga>(Inteiro(q, "TIPO_MODELO_VEICULAR_CARGA")));
        v->SetModeloVeicular(std::move(m));
        return v;
    });
}
