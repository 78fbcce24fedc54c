-- The EFD-Reinf indicators of a payment's suspension (table 08 of the layout).
CREATE OR REPLACE VIEW KORVA_FIS.V_REINF_INDICATIVO_SUSPENSAO AS
  SELECT '01' CODIGO, 'Liminar em Mandado de Segurança' DESCRICAO FROM DUAL UNION ALL
  SELECT '02', 'Depósito Judicial do Montante Integral' FROM DUAL UNION ALL
  SELECT '03', 'Depósito Administrativo do Montante Integral' FROM DUAL UNION ALL
  SELECT '04', 'Antecipação de Tutela' FROM DUAL UNION ALL
  SELECT '05', 'Liminar em Medida Cautelar' FROM DUAL UNION ALL
  SELECT '08', 'Sentença em Mandado de Segurança Favorável ao Contribuinte' FROM DUAL UNION ALL
  SELECT '09', 'Sentença em Ação Ordinária Favorável ao Contribuinte e Confirmada pelo TRF' FROM DUAL UNION ALL
  SELECT '10', 'Acórdão do TRF Favorável ao Contribuinte' FROM DUAL UNION ALL
  SELECT '11', 'Acórdão do STJ em Recurso Especial Favorável ao Contribuinte' FROM DUAL UNION ALL
  SELECT '12', 'Acórdão do STF em Recurso Extraordinário Favorável ao Contribuinte' FROM DUAL UNION ALL
  SELECT '13', 'Sentença 1ª instância não transitada em julgado com efeito suspensivo' FROM DUAL UNION ALL
  SELECT '90', 'Decisão Definitiva a favor do contribuinte' FROM DUAL UNION ALL
  SELECT '92', 'Sem suspensão da exigibilidade' FROM DUAL;
