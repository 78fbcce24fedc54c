-- The title's collection type ("CO" collected by bank slip).
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  TIPO_COBRANCA  VARCHAR2(2)
);
