-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_PDV.CUPOM ADD (
  CANCELAMENTO_PROTOCOLO         VARCHAR2(20),
  CRIACAO_USER                   VARCHAR2(30),
  EMAIL                          VARCHAR2(200),
  ID_TRANSMITIDO                 NUMBER,
  LOG_OPERACAO_ENVIO             VARCHAR2(4000),
  LOG_OPERACAO_VENDA             CLOB,
  NUMERO_CUPOM                   NUMBER,
  NUMERO_PROTOCOLO               VARCHAR2(20),
  RESOLVER_CONTINGENCIA_OFFLINE  NUMBER(1),
  TIPO_EMISSAO_NFCE              NUMBER
);
