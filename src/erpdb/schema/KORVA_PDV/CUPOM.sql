-- Point-of-sale coupons (NFC-e): SITUACAO D typing, P processing,
-- A authorised, G denied, C cancelled; SITUACAO_WS_OFFLINE 'P' while a change
-- still has to reach the point-of-sale web service.
CREATE TABLE KORVA_PDV.CUPOM (
  ID_CUPOM                NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA          NUMBER,
  SERIE_NFE               NUMBER,
  SITUACAO                VARCHAR2(1),
  CHAVE_ACESSO            VARCHAR2(44),
  DATA_EMISSAO            DATE,
  DATA_AUTORIZACAO        DATE,
  CANCELAMENTO_DATA       DATE,
  CANCELAMENTO_MOTIVO     VARCHAR2(255),
  CANCELAMENTO_USER       VARCHAR2(30),
  SITUACAO_WS_OFFLINE     VARCHAR2(1),
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER,
  TXT2                    CLOB,
  XML_SEFAZ               CLOB,
  RETORNO_SEFAZ           CLOB
);
