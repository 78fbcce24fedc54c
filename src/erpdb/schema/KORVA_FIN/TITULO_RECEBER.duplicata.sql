-- The duplicata's printed state: "G" until its duplicata is printed, "I"
-- after.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  SITUACAO_DUPLICATA           VARCHAR2(1) DEFAULT 'G'
);
