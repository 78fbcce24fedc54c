-- Cancelled settlements; TIPO 'P' payable titles (ID_DOCUMENTO the
-- title's key), 'R' receivables.
CREATE TABLE KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (
  ID_HISTORICO_CANCELAMENTO_LIQUIDA  NUMBER NOT NULL PRIMARY KEY,
  TIPO                               VARCHAR2(1),
  ID_DOCUMENTO                       NUMBER,
  DATA                               DATE,
  DATA_CRIACAO                       DATE,
  USUARIO                            VARCHAR2(30),
  VALOR                              NUMBER(15,2)
);
