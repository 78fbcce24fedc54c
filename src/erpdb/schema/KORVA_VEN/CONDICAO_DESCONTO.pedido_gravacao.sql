-- The commercial agreement's discount of a condition: the instruction
-- discount and what each discount adds, a section, and whether the head
-- office's terms reach the chain's branches.
ALTER TABLE KORVA_VEN.CONDICAO_DESCONTO ADD (
  DESCONTO_INSTRUCAO             NUMBER(7,4),
  DESCONTO_FINANCEIRO_ACRESCIDO  NUMBER(7,4),
  DESCONTO_INSTRUCAO_ACRESCIDO   NUMBER(7,4),
  ID_SECAO_COMERCIAL             NUMBER,
  INCLUIR_REDE                   NUMBER(1)
);
