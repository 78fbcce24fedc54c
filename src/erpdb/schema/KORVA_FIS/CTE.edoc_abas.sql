-- What the managers' CT-e and trip tabs, the CT-e selection, its e-mail to
-- the service taker and its print read of a CT-e: number and kind, the
-- closing flag, the parties by role, the trip, the freight
-- letter's outbound note and the authorised XML.
ALTER TABLE KORVA_FIS.CTE ADD (
  SERIE                      NUMBER,
  ESPECIE                    VARCHAR2(5),
  MODELO                     VARCHAR2(2),
  DATA_EMISSAO               DATE,
  VALOR_TOTAL                NUMBER(15,2),
  FECHADO                    NUMBER(1),
  CTE_IMPORTADO_TERCEIRO     NUMBER(1),
  TIPO_CTE                   NUMBER(1),
  TOMADOR_PAPEL              NUMBER(1),
  ID_CTE_VIAGEM              NUMBER,
  SEQUENCIAL_NOTA_SAIDA      NUMBER,
  EMITENTE_ID_ENTIDADE       NUMBER,
  EMITENTE_RAZAO_SOCIAL      VARCHAR2(200),
  EMITENTE_CNPJ              VARCHAR2(20),
  EMITENTE_MUNICIPIO         VARCHAR2(100),
  EMITENTE_UF                VARCHAR2(2),
  REMETENTE_ID_ENTIDADE      NUMBER,
  REMETENTE_RAZAO_SOCIAL     VARCHAR2(200),
  EXPEDIDOR_ID_ENTIDADE      NUMBER,
  EXPEDIDOR_RAZAO_SOCIAL     VARCHAR2(200),
  RECEBEDOR_ID_ENTIDADE      NUMBER,
  RECEBEDOR_RAZAO_SOCIAL     VARCHAR2(200),
  DESTINATARIO_ID_ENTIDADE   NUMBER,
  DESTINATARIO_RAZAO_SOCIAL  VARCHAR2(200),
  TOMADOR_ID_ENTIDADE        NUMBER,
  TOMADOR_RAZAO_SOCIAL       VARCHAR2(200),
  DATA_AUTORIZACAO           DATE,
  ARQUIVO_CTE                CLOB,
  ARQUIVO_TX2                CLOB
);
