-- The meat-traceability message of a loading list (the order last
-- generated for it) and its sending state: E sent, P pending after a
-- failed run.
CREATE TABLE KORVA_VEN.SAFETRACE (
  ID_SAFETRACE         NUMBER NOT NULL,
  SEQUENCIAL_ROMANEIO  NUMBER,
  XML_REMESSA          CLOB,
  DATA_GERACAO         DATE,
  USUARIO_GERACAO      VARCHAR2(30),
  SITUACAO             VARCHAR2(1),
  ENVIADO_MANUAL       NUMBER(1),
  DATA_ENVIO           DATE,
  USUARIO_ENVIO        VARCHAR2(30),
  CONSTRAINT PK_SAFETRACE PRIMARY KEY (ID_SAFETRACE)
);
