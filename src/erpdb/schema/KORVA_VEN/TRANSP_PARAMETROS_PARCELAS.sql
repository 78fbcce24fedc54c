-- The instalments of a carrier's freight title rule: percentage of the
-- freight and days to the due date of each.
CREATE TABLE KORVA_VEN.TRANSP_PARAMETROS_PARCELAS (
  ID_TRANSP_PARAMETROS_REGRAS  NUMBER NOT NULL,
  NUMERO                       NUMBER NOT NULL,
  PERCENTUAL                   NUMBER(7,4),
  DIAS_VENCIMENTO              NUMBER,
  PRIMARY KEY (ID_TRANSP_PARAMETROS_REGRAS, NUMERO)
);
