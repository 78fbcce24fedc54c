-- The employee's rights on payable titles: their financial distribution
-- (also on approved titles) and deleting their occurrences.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  ALTERAR_DISTRIBUICAO          NUMBER(1),
  PERMITE_EXCLUIR_DISTRIB_FIN   NUMBER(1),
  PERMITE_EXCLUIR_OCORRENCIA    NUMBER(1)
);
