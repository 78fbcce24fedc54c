-- The outbound note a return is taken against (with OPCAO_DEVOLUCAO 'C' or
-- 'N' the return note lists it beside the order's notes).
ALTER TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV ADD (
  SEQUENCIAL_NOTA_SAIDA NUMBER
);
