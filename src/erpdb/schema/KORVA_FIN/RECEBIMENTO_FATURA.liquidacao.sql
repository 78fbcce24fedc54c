-- The settlement screen inserts a direct settlement without its key: the
-- sequence supplies it.
ALTER TABLE KORVA_FIN.RECEBIMENTO_FATURA MODIFY (
  SEQUENCIAL_RECEBIMENTO_FATURA  DEFAULT KORVA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL
);
