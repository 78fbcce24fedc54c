-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIS.CTE ADD (
  CONTINGENCIA_DATA              DATE,
  CONTINGENCIA_JUSTIFICATIVA     VARCHAR2(256),
  NUMERO_PROTOCOLO_CANCELAMENTO  VARCHAR2(20),
  USUARIO_CANCELAMENTO           VARCHAR2(30),
  USUARIO_TRANSMISSAO            VARCHAR2(30),
  VERSAO_MODAL                   VARCHAR2(10),
  XML_CANCELAMENTO               CLOB
);
