-- The history of the points of sale's emission-type changes, one row per
-- point of sale a change reached.
CREATE TABLE KORVA_PDV.PDV_LOG_TIPO_EMISSAO (
  ID_PDV_LOG_TIPO_EMISSAO  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_PDV           NUMBER,
  DATA                     DATE,
  MOTIVO                   VARCHAR2(256),
  TIPO_EMISSAO             NUMBER(2),
  USUARIO                  VARCHAR2(30),
  ID_USUARIO               NUMBER,
  CONTINGENCIA_FORMA       VARCHAR2(30)
);
