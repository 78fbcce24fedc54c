-- Where a title came from ("F" billing) and the part of it that is the
-- ICMS-ST paid in advance.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  ORIGEM                   VARCHAR2(1),
  VALOR_ICMSST_ANTECIPADO  NUMBER(15,2)
);
