-- Bank accounts of the entities (suppliers, payees): the accounts the
-- receivables, payables and slips take a supplier's or payee's bank
-- from. Not the entities' current-account entries of KORVA_VEN.
CREATE TABLE KORVA_FIN.CONTA_CORRENTE_ENTIDADE (
  ID_CONTA_CORRENTE_ENTIDADE  NUMBER NOT NULL PRIMARY KEY,
  ID_ENTIDADE                 NUMBER NOT NULL,
  ID_ENTIDADE_FAVORECIDO      NUMBER,
  CODIGO_BANCO                NUMBER,
  AGENCIA                     VARCHAR2(10),
  DIGITO_AGENCIA              VARCHAR2(2),
  CONTA                       VARCHAR2(20),
  DIGITO_CONTA                VARCHAR2(2),
  TIPO_PESSOA_FAVORECIDO      VARCHAR2(1),
  ATIVA                       NUMBER(1)
);
CREATE INDEX KORVA_FIN.IX_CONTA_CORRENTE_ENTIDADE ON KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_ENTIDADE);
