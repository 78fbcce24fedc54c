-- 1 when the title came back from a bordero to the collection portfolio.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  RETORNADO_CARTEIRA_COBRANC  NUMBER(1)
);
