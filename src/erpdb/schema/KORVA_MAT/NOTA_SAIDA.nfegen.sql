-- The note totals and the free text the NF-e text file writes beside the
-- tax rows: discount, IPI, accessory expenses, the additional observations.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  DESCONTO                NUMBER(15,2),
  VALOR_IPI               NUMBER(15,2),
  DESPESAS_ACESSORIAS     NUMBER(15,2),
  OBSERVACOES_ADICIONAIS  VARCHAR2(4000)
);
