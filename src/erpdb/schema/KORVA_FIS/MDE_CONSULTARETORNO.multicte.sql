-- What a received-documents row records of its document and of how it came:
-- the cargo system's CT-e are registered here when the screen imports them.
ALTER TABLE KORVA_FIS.MDE_CONSULTARETORNO ADD (
  DHEMI                       DATE,
  SERIE                       VARCHAR2(3),
  NNF                         VARCHAR2(20),
  VALOR_TOTAL                 NUMBER(15,2),
  CNPJ_EMITENTE               VARCHAR2(18),
  NOME_EMITENTE               VARCHAR2(100),
  CIENCIAOPERACAO_CONFIRMADA  VARCHAR2(1),
  XML_DOWNLOAD                VARCHAR2(1),
  XML_EXPORTADO               VARCHAR2(1),
  CHAVE_IMPORTADAMANUAL       VARCHAR2(1),
  WEBSERVICE_RETORNO          VARCHAR2(200),
  DATA_HORA_CRIACAO           DATE
);
