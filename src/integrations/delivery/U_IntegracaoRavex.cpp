#include "integrations/delivery/U_IntegracaoRavex.h"

#include <ctime>
#include <exception>
#include <memory>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Progresso.h"
#include "foundation/detail/Consulta.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

using foundation_detail::Consulta;
using namespace SiviraFull;

namespace {

constexpr const char* kFalha = "Falha no envio do XML. Erro: ";

// The trip's loading lists: the list itself unless it is a master list of
// transshipments, and the transshipment lists whose master it is.
constexpr const char* kRomaneiosViagem =
    "(select x.sequencial_romaneio from korva_ven.romaneio x"
    "  where (x.sequencial_romaneio = :sequencial_romaneio and nvl(x.possui_romaneio_transbordo, 0) = 0)"
    "     or (x.sequencial_romaneio_mestre = :sequencial_romaneio and x.transbordo_carga = 1))";

std::string Texto(db::TQuery& q, const char* campo) { return q.FieldByName(campo).AsString(); }
int32_t Inteiro(db::TQuery& q, const char* campo) {
    const db::TField& f = q.FieldByName(campo);
    return f.IsNull() ? 0 : int32_t(f.AsInteger());
}

Decimal DecimalDe(double v) {
    auto d = net::MakeOwned<net::TXSDecimal>();
    d->SetAsBcd(v);
    return d;
}
Decimal DecimalDe(db::TQuery& q, const char* campo) {
    const db::TField& f = q.FieldByName(campo);
    return DecimalDe(f.IsNull() ? 0.0 : f.AsFloat());
}
// A total with one decimal, "." as separator whatever the module's setting.
Decimal Total(double v) {
    rtl::TFormatSettings fs = rtl::FormatSettings;
    fs.DecimalSeparator = '.';
    auto d = net::MakeOwned<net::TXSDecimal>();
    d->SetAsBcd(rtl::FormatFloat("0.0", v, fs));
    return d;
}
// A column's date-time as a UTC value, unconverted; the zero date-time when empty.
Data DataDe(rtl::TDateTime v) {
    auto d = net::MakeOwned<net::TXSDateTime>();
    d->SetAsDateTime(v);
    d->SetZone("Z");
    return d;
}
Data DataDe(db::TQuery& q, const char* campo) {
    const db::TField& f = q.FieldByName(campo);
    return DataDe(f.IsNull() ? rtl::TDateTime(0.0) : f.AsDateTime());
}

// A list sized from the query's own count, built afresh for its owner.
template <class T, class F>
Lista<T> Monta(db::TQuery& q, F preenche) {
    Lista<T> lista;
    if (!q.Eof()) lista.reserve(size_t(Inteiro(q, "qtde_reg")));
    for (int n = 1; !q.Eof(); ++n, q.Next()) {
        auto e = net::MakeOwned<T>();
        preenche(*e, n);
        lista.push_back(std::move(e));
    }
    return lista;
}

void CarregaItens(NotaFiscal& nf, double sequencialNotaSaida) {
    Consulta q;
    q.Linha("select pr.codigo_produto, pr.descricao, um.descricao unidade, isp.quantidade, isp.valor_unitario,")
        .Linha("       isp.peso, le.data_producao, le.data_validade,")
        .Linha("       case when nvl(le.peso, 0) = 0 then nvl(le.peso_bruto_expedido, 0)")
        .Linha("            else nvl(le.tara1, le.tara2) + le.peso end peso_total_bruto,")
        .Linha("       count(*) over () qtde_reg")
        .Linha("  from korva_ven.item_saida_produto isp")
        .Linha("  join korva_mat.nota_saida ns on ns.sequencial_nota_saida = isp.sequencial_nota_saida")
        .Linha("                              and ns.situacao = 'I'")
        .Linha("  join korva_ven.produto pr on pr.sequencial_produto = isp.sequencial_produto")
        .Linha("  join korva_mat.unidade_medida um")
        .Linha("    on um.codigo_unidade_medida = nvl(isp.codigo_unidade_medida, pr.codigo_unidade_medida)")
        .Linha("  left join (select ip.sequencial_produto,")
        .Linha("                    min(l.data_producao) data_producao, min(l.data_validade) data_validade,")
        .Linha("                    nvl(sum(ipl.peso), 0) peso,")
        .Linha("                    sum(case when ip.modo_embarque = 'B' then nvl(ip.quantidade_peso_bruto, 0)")
        .Linha("                             else nvl(ip.quantidade_peso, 0)")
        .Linha("                                + case when p2.tipo_classificacao = 'CCO' then 0")
        .Linha("                                       else (nvl(p2.embalagem_individual, 0) * nvl(p2.quantidade_embalagem, 0)")
        .Linha("                                             + nvl(e.peso, 0) + nvl(p2.tara_producao, 0))")
        .Linha("                                            * nvl(ip.quantidade_faturar, 0) end end) peso_bruto_expedido,")
        .Linha("                    sum(l.tara_total) tara1,")
        .Linha("                    sum(nvl(l.quantidade, 0) * nvl(p2.embalagem_individual, 0) + nvl(e.peso, 0)")
        .Linha("                        + nvl(p2.embalagem_coletiva, 0)) tara2")
        .Linha("               from korva_ven.item_pedido ip")
        .Linha("               join korva_ven.produto p2 on p2.sequencial_produto = ip.sequencial_produto")
        .Linha("               left join korva_ven.embalagem e on e.id_embalagem = p2.id_embalagem")
        .Linha("               left join korva_ven.item_pedido_lote ipl on ipl.sequencial_item_pedido = ip.sequencial_item_pedido")
        .Linha("               left join korva_pcp.lote_entrada l on l.id_item_pedido_lote = ipl.id_item_pedido_lote")
        .Linha("              where ip.sequencial_pedido = (select n2.sequencial_pedido from korva_mat.nota_saida n2")
        .Linha("                                             where n2.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA)")
        .Linha("              group by ip.sequencial_produto) le on le.sequencial_produto = isp.sequencial_produto")
        .Linha(" where isp.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA");
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(sequencialNotaSaida);
    q.Open();
    const rtl::TDateTime agora = rtl::Now();
    nf.SetItens(Monta<Item>(q, [&](Item& i, int n) {
        i.Sequencia = uint8_t(n);  // the 256th line wraps to 0, as the service's field does
        i.SetCodigo(Texto(q, "codigo_produto"));
        i.SetDescricao(Texto(q, "descricao"));
        i.SetUnidade(Texto(q, "unidade"));
        i.Quantidade = DecimalDe(q, "quantidade");
        i.ValorUnitario = DecimalDe(q, "valor_unitario");
        i.PesoUnitario = DecimalDe(q, "peso");
        i.PesoTotalLiquido = DecimalDe(q, "peso");
        i.PesoTotalBruto = DecimalDe(q, "peso_total_bruto");
        i.PesoLiquidoUnitario = DecimalDe(0.0);
        i.CubagemUnitaria = DecimalDe(0.0);
        i.SetLote(" ");
        i.FabricadoEm = DataDe(q, "data_producao");
        i.ValidoAte = DataDe(q, "data_validade");
        i.DiasValidade = int32_t(i.ValidoAte->AsDateTime() - agora);
    }));
}

// The delivery's invoices; their values summed into its weight and value.
void CarregaNotas(Entrega& en, db::TQuery& entrega, double sequencialRomaneio, double& peso, double& valor) {
    Consulta q;
    q.Linha("select ns.sequencial_nota_saida, pd.ordem_carregamento, ns.nota_saida, ns.serie, cl.razao_social,")
        .Linha("       max(nvl(pd.data_entrega, ns.data_saida)) over () estimativa,")
        .Linha("       ns.peso_bruto, ns.peso_liquido, ns.valor_total,")
        .Linha("       ns.observacoes_corpo || ' ' || ns.observacoes_adicionais observacoes,")
        .Linha("       pd.codigo_representante, rp.razao_social nome_vendedor, rp.fone fone_vendedor,")
        .Linha("       rp.e_mail email_vendedor, count(*) over () qtde_reg")
        .Linha("  from korva_mat.nota_saida ns")
        .Linha("  join korva_ven.pedido pd on pd.sequencial_pedido = ns.sequencial_pedido")
        .Linha("  join korva_fin.cliente cl on cl.codigo_cliente = pd.codigo_cliente")
        .Linha("  join korva_fin.representante rp on rp.codigo_representante = pd.codigo_representante")
        .Linha(" where ns.situacao = 'I'")
        .Linha(std::string("   and ns.sequencial_romaneio in ") + kRomaneiosViagem)
        .Linha("   and ((:sequencial_local_entrega <> 0 and pd.sequencial_local_entrega = :sequencial_local_entrega)")
        .Linha("     or (:sequencial_local_entrega = 0 and pd.codigo_cliente = :codigo_cliente")
        .Linha("         and pd.sequencial_local_entrega is null))");
    q.ParamByName("sequencial_romaneio").SetAsFloat(sequencialRomaneio);
    q.ParamByName("sequencial_local_entrega").SetAsFloat(entrega.FieldByName("sequencial_local_entrega").AsFloat());
    q.ParamByName("codigo_cliente").SetAsFloat(entrega.FieldByName("codigo_cliente").AsFloat());
    q.Open();
    en.SetNotasFiscais(Monta<NotaFiscal>(q, [&](NotaFiscal& n, int) {
        n.Sequencia = int16_t(Inteiro(q, "ordem_carregamento"));
        n.SetNumero(Texto(q, "nota_saida"));
        n.Serie = Inteiro(q, "serie");
        n.SetTipoOperacao("E");
        n.SetReferencia(Texto(q, "razao_social"));
        n.EstimativaInicio = DataDe(q, "estimativa");
        n.EstimativaFim = DataDe(q, "estimativa");
        n.Peso = DecimalDe(q, "peso_bruto");
        n.PesoLiquido = DecimalDe(q, "peso_liquido");
        n.Cubagem = DecimalDe(0.0);
        n.Valor = DecimalDe(q, "valor_total");
        n.SetObservacoes(Texto(q, "observacoes"));
        n.SetCodigoVendedor(Texto(q, "codigo_representante"));
        n.SetNomeVendedor(Texto(q, "nome_vendedor"));
        n.SetFoneVendedor(Texto(q, "fone_vendedor"));
        n.SetEmailVendedor(Texto(q, "email_vendedor"));
        for (void (NotaFiscal::*branco)(std::string) :
             {&NotaFiscal::SetCodigoPromotor, &NotaFiscal::SetCodigoSupervisor, &NotaFiscal::SetCodigoGerente,
              &NotaFiscal::SetNomeSupervisor, &NotaFiscal::SetFoneSupervisor, &NotaFiscal::SetEmailSupervisor,
              &NotaFiscal::SetNomePromotor, &NotaFiscal::SetFonePromotor, &NotaFiscal::SetEmailPromotor,
              &NotaFiscal::SetNomeGerente, &NotaFiscal::SetFoneGerente, &NotaFiscal::SetEmailGerente})
            (n.*branco)(" ");
        n.DivisaoEmpresarial = 1;
        peso += n.Peso->AsDouble();
        valor += n.Valor->AsDouble();
        CarregaItens(n, q.FieldByName("sequencial_nota_saida").AsFloat());
    }));
}

}  // namespace

namespace ravex_detail {

void CarregaViagem(Viagem& v, double SequencialRomaneio) {
    Consulta h;
    h.Linha("select r.sequencial_romaneio, e.cgc, r.sequencial_transportadora, cd.codigo_municipio_ibge,")
        .Linha("       r.sequencial_regiao_venda, rv.nome destino, pr.temperatura_minima, pr.temperatura_maxima,")
        .Linha("       f.nome motorista, r.placa_veiculo, et.fone, pr.tipo_monitoramento, ps.peso_bruto")
        .Linha("  from korva_ven.romaneio r")
        .Linha("  join korva_fis.empresa e on e.codigo_empresa = r.codigo_empresa")
        .Linha("  join korva_fin.cep cep on cep.cep = e.cep")
        .Linha("  join korva_fin.cidade cd on cd.codigo = cep.codigo_cidade")
        .Linha("  join korva_fin.regiao_venda rv on rv.sequencial_regiao_venda = r.sequencial_regiao_venda")
        .Linha("  join korva_ven.parametros pr on pr.codigo_empresa = e.codigo_empresa")
        .Linha("  left join korva_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista")
        .Linha("  left join korva_ven.entidade et on et.id_entidade = f.id_entidade")
        .Linha("  left join korva_pec.pesagem ps on ps.id_pesagem = r.id_pesagem")
        .Linha(" where r.sequencial_romaneio = :sequencial_romaneio");
    h.ParamByName("sequencial_romaneio").SetAsFloat(SequencialRomaneio);
    h.Open();
    if (h.Eof()) return;
    v.SetIdentificador(Texto(h, "sequencial_romaneio"));
    v.IdCliente = v.IdEmbarcador = v.IdUnidade = v.IdCooperativa = 0;
    v.SetCNPJUnidade(Texto(h, "cgc"));
    v.IdTransportadora = Inteiro(h, "sequencial_transportadora");
    v.SetCodigoOrigem(Texto(h, "codigo_municipio_ibge"));
    v.SetOrigem(" ");
    v.SetCodigoDestino(Texto(h, "sequencial_regiao_venda"));
    v.SetDestino(Texto(h, "destino"));
    v.TemperaturaMinima = Inteiro(h, "temperatura_minima");
    v.TemperaturaMaxima = Inteiro(h, "temperatura_maxima");
    v.SetProduto(" ");
    v.SetObservacoes(" ");
    v.SetMotorista(Texto(h, "motorista"));
    v.SetPlaca(Texto(h, "placa_veiculo"));
    v.SetFoneMotorista(Texto(h, "fone"));
    v.SetTipo(Texto(h, "tipo_monitoramento"));
    v.Peso = DecimalDe(h, "peso_bruto");
    v.Cubagem = DecimalDe(0.0);
    v.ViagemPrioritaria = 0;

    // One delivery per place, and one per client for the orders without a
    // place; every column its group's maximum.
    Consulta q;
    q.Linha("select x.chave, max(x.bairro) bairro, max(x.cidade) cidade, max(x.codigo) codigo,")
        .Linha("       max(x.endereco) endereco, max(x.latitude) latitude, max(x.longitude) longitude,")
        .Linha("       max(x.estimativa_inicio) estimativa_inicio, max(x.estimativa_fim) estimativa_fim,")
        .Linha("       max(x.referencia) referencia, max(x.sequencia) sequencia, max(x.codigo_cliente) codigo_cliente,")
        .Linha("       max(x.sequencial_local_entrega) sequencial_local_entrega, max(x.cubagem) cubagem,")
        .Linha("       max(x.peso) peso, max(x.valor) valor, count(*) over () qtde_reg")
        .Linha("  from (select nvl(to_char(le.sequencial_local_entrega), 'C' || to_char(cl.codigo_cliente)) chave,")
        .Linha("               case when le.sequencial_local_entrega is not null then le.bairro else cl.bairro end bairro,")
        .Linha("               case when le.sequencial_local_entrega is not null then le.cidade else cl.cidade end cidade,")
        .Linha("               case when le.sequencial_local_entrega is not null then le.codigo_local else cl.cgc end codigo,")
        .Linha("               case when le.sequencial_local_entrega is not null then le.endereco || ' ' || le.numero")
        .Linha("                    else cl.endereco || ' ' || cl.numero end endereco,")
        .Linha("               case when le.sequencial_local_entrega is not null then nvl(to_char(le.latitude), '0')")
        .Linha("                    else nvl(to_char(cl.latitude), '0') end latitude,")
        .Linha("               case when le.sequencial_local_entrega is not null then nvl(to_char(le.longitude), '0')")
        .Linha("                    else nvl(to_char(cl.longitude), '0') end longitude,")
        .Linha("               max(nvl(pd.data_entrega, ns.data_saida)) over () estimativa_inicio,")
        .Linha("               max(nvl(pd.data_entrega, ns.data_saida)) over () estimativa_fim,")
        .Linha("               cl.razao_social referencia, pd.ordem_carregamento sequencia, cl.codigo_cliente,")
        .Linha("               nvl(le.sequencial_local_entrega, 0) sequencial_local_entrega,")
        .Linha("               0 cubagem, 0 peso, 0 valor")
        .Linha("          from korva_ven.pedido pd")
        .Linha("          join korva_mat.nota_saida ns on ns.sequencial_pedido = pd.sequencial_pedido")
        .Linha("                                      and ns.situacao = 'I'")
        .Linha("          join korva_fin.cliente cl on cl.codigo_cliente = pd.codigo_cliente")
        .Linha("          left join korva_fin.local_entrega le on le.sequencial_local_entrega = pd.sequencial_local_entrega")
        .Linha(std::string("         where pd.sequencial_romaneio in ") + kRomaneiosViagem + ") x")
        .Linha(" group by x.chave")
        .Linha(" order by max(x.sequencia)");
    q.ParamByName("sequencial_romaneio").SetAsFloat(SequencialRomaneio);
    q.Open();
    double valorViagem = 0;
    rtl::TDateTime inicio = 0, fim = 0;
    v.SetEntregas(Monta<Entrega>(q, [&](Entrega& en, int) {
        en.Sequencia = int16_t(Inteiro(q, "sequencia"));
        en.SetCodigo(Texto(q, "codigo"));
        en.SetReferencia(Texto(q, "referencia"));
        auto coordenada = [&](const char* campo) {
            auto d = net::MakeOwned<net::TXSDecimal>();
            d->SetAsBcd(Texto(q, campo));
            return d;
        };
        en.Latitude = coordenada("latitude");
        en.Longitude = coordenada("longitude");
        en.EstimativaInicio = DataDe(q, "estimativa_inicio");
        en.EstimativaFim = DataDe(q, "estimativa_fim");
        en.Cubagem = DecimalDe(q, "cubagem");
        en.SetEndereco(Texto(q, "endereco"));
        en.SetBairro(Texto(q, "bairro"));
        en.SetCidade(Texto(q, "cidade"));
        double peso = 0, valor = 0;
        CarregaNotas(en, q, SequencialRomaneio, peso, valor);
        en.Peso = Total(peso);
        en.Valor = Total(valor);
        valorViagem += valor;
        const rtl::TDateTime i = en.EstimativaInicio->AsDateTime(), f = en.EstimativaFim->AsDateTime();
        if (inicio == 0 || i < inicio) inicio = i;
        if (fim == 0 || f > fim) fim = f;
    }));
    v.Valor = Total(valorViagem);
    v.EstimativaInicio = DataDe(inicio);
    v.EstimativaFim = DataDe(fim);
}

}  // namespace ravex_detail

namespace {

std::string Escapa(const std::string& s) {
    std::string r;
    for (char c : s) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            default: r += c;
        }
    }
    return r;
}

// A UTC value as the workstation's clock shows it.
rtl::TDateTime Local(rtl::TDateTime utc) {
    const double segundos = (double(utc) - 25569.0) * 86400.0;
    const time_t t = time_t(segundos < 0 ? segundos - 0.5 : segundos + 0.5);
    tm lt{};
    localtime_r(&t, &lt);
    return rtl::TDateTime(double(utc) + double(lt.tm_gmtoff) / 86400.0);
}

// The shortest decimal text: no trailing zeros, no lone point.
std::string Curto(std::string s) {
    for (char& c : s)
        if (c == ',') c = '.';
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s.empty() || s == "-" ? "0" : s;
}

class Copia;
void SerializaObjetoXML(const net::TRemotable& Objeto, std::string& Xml);

// One member's content as the stored copy writes it.
class Copia : public net::XmlOut {
public:
    Copia(std::string& xml, const net::MemberInfo& m) : xml_(xml), m_(m) {}
    void Text(std::string_view text) override {
        const std::string& tipo = m_.type->name;
        std::string t(text);
        if (tipo == "boolean") {
            t = t == "true" ? "True" : "False";
        } else if (tipo == "dateTime") {
            net::TXSDateTime d;
            d.XSToNative(t);
            t = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", Local(d.AsDateTime()));
        } else if (tipo == "decimal") {
            t = Curto(t);
        }
        xml_ += Escapa(t);
    }
    void Nil() override {}
    void Members(const net::TRemotable& c) override { SerializaObjetoXML(c, xml_); }
    void AnyValue(const rtl::Variant& v) override { xml_ += Escapa(v.AsString()); }
    // The copy is text of its own: an element carried whole stays text in it.
    void Element(std::string_view xml) override { xml_ += Escapa(std::string(xml)); }
    void BeginItem(const net::TypeInfo& tipo) override { xml_ += "<" + tipo.name + ">"; item_ = tipo.name; }
    void EndItem() override { xml_ += "</" + item_ + ">"; }

private:
    std::string& xml_;
    const net::MemberInfo& m_;
    std::string item_;
};

bool ListaConhecida(const std::string& nome) {
    return nome == "Entregas" || nome == "NotasFiscais" || nome == "Itens";
}

// One element per member, in wire order; an unset member as an empty
// element, and of the lists only the trip's own three are written out.
void SerializaObjetoXML(const net::TRemotable& Objeto, std::string& Xml) {
    for (const net::MemberInfo& m : Objeto.GetClassInfo().members) {
        Xml += "<" + m.name + ">";
        const bool lista = m.type->kind == net::TypeInfo::Kind::List;
        if (m.isSet(Objeto) && (!lista || ListaConhecida(m.name))) {
            Copia c(Xml, m);
            m.write(Objeto, c);
        }
        Xml += "</" + m.name + ">";
    }
}

constexpr const char* NomeServico(TServico s) {
    return s == TServico::ImportarViagem ? "ImportarViagem" : "CancelarViagem";
}

}  // namespace

namespace ravex_detail {

std::string GeraXMLViagem(const net::TRemotable& Objeto, TServico Servico, bool Resposta, const std::string& Usuario,
                          const std::string& Namespace) {
    const std::string operacao = std::string(NomeServico(Servico)) + (Resposta ? "Response" : "");
    const std::string objeto = Resposta ? operacao : Objeto.GetClassInfo().name;
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<soap:Envelope xmlns:soap=\"schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"w3.org/2001/XMLSchema\""
        " xmlns:xsi=\"w3.org/2001/XMLSchema-instance\"><Body><" +
        operacao + " xmlns=\"" + Escapa(Namespace) + "\">";
    if (!Resposta) xml += "<Login>" + Escapa(Usuario) + "</Login><Senha></Senha>";
    xml += "<" + objeto + ">";
    SerializaObjetoXML(Objeto, xml);
    xml += "</" + objeto + "></" + operacao + "></Body></soap:Envelope>";
    return xml;
}

void GravaEnvioMonitoramento(const std::string& XmlEnvio, const std::string& XmlRetorno, int Codigo,
                             double SequencialRomaneio) {
    Consulta q;
    q.Linha("UPDATE KORVA_VEN.ROMANEIO SET")
        .Linha("       XML_ENVIO_MONITORAMENTO = :XML_ENVIO_MONITORAMENTO,")
        .Linha("       XML_RETORNO_MONITORAMENTO = :XML_RETORNO_MONITORAMENTO,")
        .Linha("       STATUS_MONITORAMENTO = :STATUS_MONITORAMENTO,")
        .Linha("       DATA_ENVIO_MONITORAMENTO = :DATA_ENVIO_MONITORAMENTO,")
        .Linha("       USUARIO_ENVIO_MONITORAMENTO = :USUARIO_ENVIO_MONITORAMENTO,")
        .Linha("       PROTOCOLO_ENVIO_MONI = :PROTOCOLO_ENVIO_MONI")
        .Linha(" WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    q.ParamByName("XML_ENVIO_MONITORAMENTO").SetAsMemo(XmlEnvio);
    q.ParamByName("XML_RETORNO_MONITORAMENTO").SetAsMemo(XmlRetorno);
    if (Codigo < 1) {
        q.ParamByName("STATUS_MONITORAMENTO").SetAsString("P");
        q.ParamByName("DATA_ENVIO_MONITORAMENTO").Clear();
        q.ParamByName("USUARIO_ENVIO_MONITORAMENTO").Clear();
        q.ParamByName("PROTOCOLO_ENVIO_MONI").Clear();
    } else {
        q.ParamByName("STATUS_MONITORAMENTO").SetAsString("A");
        q.ParamByName("DATA_ENVIO_MONITORAMENTO").SetAsDateTime(U_KORVA::RetornaDataServidor());
        q.ParamByName("USUARIO_ENVIO_MONITORAMENTO").SetAsString(U_KORVA::RetornaUsuario());
        q.ParamByName("PROTOCOLO_ENVIO_MONI").SetAsInteger(Codigo);
    }
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(SequencialRomaneio);
    q.ExecSQL();
}

void GravaCancelamentoMonitoramento(int Codigo, double SequencialRomaneio) {
    // A refused cancellation leaves the trip as it was, open to another try.
    if (Codigo < 1) return;
    Consulta q;
    q.Linha("UPDATE KORVA_VEN.ROMANEIO SET")
        .Linha("       STATUS_MONITORAMENTO = 'C',")
        .Linha("       DATA_CANCELAMENTO_MONI = :DATA_CANCELAMENTO_MONI,")
        .Linha("       USUARIO_CANCELAMENTO_MONI = :USUARIO_CANCELAMENTO_MONI")
        .Linha(" WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    q.ParamByName("DATA_CANCELAMENTO_MONI").SetAsDateTime(U_KORVA::RetornaDataServidor());
    q.ParamByName("USUARIO_CANCELAMENTO_MONI").SetAsString(U_KORVA::RetornaUsuario());
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(SequencialRomaneio);
    q.ExecSQL();
}

}  // namespace ravex_detail

namespace {

struct Parametros {
    std::string Url, Usuario, Senha, Anomalia;
};

// The company's service settings; false when it does not monitor its trips
// here, or (with Mensagem set) when one of them is missing.
bool LeParametros(double CodigoEmpresa, Parametros& p, std::string& Mensagem) {
    Consulta q;
    q.Linha("select p.utiliza_monitoramento_viagem, p.layout_integracao, p.web_service_url,")
        .Linha("       p.web_service_usuario, p.web_service_senha, p.codigo_cancelamento")
        .Linha("  from korva_ven.parametros p")
        .Linha(" where p.codigo_empresa = :codigo_empresa");
    q.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
    q.Open();
    if (q.Eof() || Inteiro(q, "utiliza_monitoramento_viagem") != 1 || Texto(q, "layout_integracao") != "R")
        return false;
    p = {Texto(q, "web_service_url"), Texto(q, "web_service_usuario"), Texto(q, "web_service_senha"),
         Texto(q, "codigo_cancelamento")};
    if (p.Url.empty()) Mensagem = "URL do webservice não está parametrizado!";
    else if (p.Usuario.empty()) Mensagem = "O Usuário do webservice não está parametrizado!";
    else if (p.Senha.empty()) Mensagem = "A Senha do webservice não está parametrizado!";
    return Mensagem.empty();
}

// An error's text without the service password, should a peer echo it.
std::string Falha(const std::exception& e, const std::string& senha) {
    return kFalha + U_KORVA::OcultaSegredo(e.what(), senha);
}

}  // namespace

void EnviaViagemRavex(std::string& XmlEnvio, std::string& XmlRetorno, int& Codigo, std::string& Mensagem,
                      bool Gravar, double SequencialRomaneio, double CodigoEmpresa) {
    XmlEnvio.clear();
    XmlRetorno.clear();
    Mensagem.clear();
    Codigo = -1;
    Parametros p;
    if (!LeParametros(CodigoEmpresa, p, Mensagem)) return;
    try {
        auto servico = GetSiviraFullWebServiceSoap(false, p.Url, nullptr);
        Viagem viagem;
        ravex_detail::CarregaViagem(viagem, SequencialRomaneio);
        XmlEnvio = ravex_detail::GeraXMLViagem(viagem, TServico::ImportarViagem, false, p.Usuario, p.Url);
        std::unique_ptr<Retorno2> r = servico->ImportarViagem(p.Usuario, p.Senha, &viagem);
        if (!r) throw rtl::Exception("resposta vazia do serviço");
        XmlRetorno = ravex_detail::GeraXMLViagem(*r, TServico::ImportarViagem, true, p.Usuario, p.Url);
        Codigo = r->Id;
        Mensagem = std::to_string(r->Id) + " - " + r->Mensagem();
        if (Gravar) ravex_detail::GravaEnvioMonitoramento(XmlEnvio, XmlRetorno, Codigo, SequencialRomaneio);
    } catch (const std::exception& e) {
        Mensagem = Falha(e, p.Senha);
    }
}

void CancelaViagemRavex(int IdViagem, const std::string& Identificador, const std::string& Cnpj,
                        std::string& Mensagem, bool Gravar, int& Codigo, std::string& XmlRetorno,
                        double CodigoEmpresa) {
    Mensagem.clear();
    XmlRetorno.clear();
    Codigo = -1;
    Parametros p;
    if (!LeParametros(CodigoEmpresa, p, Mensagem)) return;
    try {
        auto servico = GetSiviraFullWebServiceSoap(false, p.Url, nullptr);
        std::unique_ptr<Retorno2> r =
            servico->CancelarViagem(p.Usuario, p.Senha, IdViagem, Identificador, Cnpj, p.Anomalia);
        if (!r) throw rtl::Exception("resposta vazia do serviço");
        XmlRetorno = ravex_detail::GeraXMLViagem(*r, TServico::CancelarViagem, true, p.Usuario, p.Url);
        Codigo = r->Id;
        Mensagem = std::to_string(r->Id) + " - " + r->Mensagem();
        if (Gravar) ravex_detail::GravaCancelamentoMonitoramento(Codigo, rtl::StrToFloat(Identificador));
    } catch (const std::exception& e) {
        Mensagem = Falha(e, p.Senha);
    }
}

void ExibeLogRavex(vcl::TRichEdit* Editor, const std::string& Texto, vcl::TColor Cor) {
    U_Progresso::LinhaProgresso(Editor, Texto, Cor);
}
