-- Whether an instruction goes to the bank in a remittance, and whether it
-- changes the title's own data (such instructions are removed newest first).
ALTER TABLE KORVA_FIN.INSTRUCAO_COBRANCA ADD (
  GERA_REMESSA     NUMBER(1),
  ATUALIZA_TITULO  NUMBER(1)
);
