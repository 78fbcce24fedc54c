-- Component types of a freight payment (MDF-e tpComp); 99 is free text.
CREATE OR REPLACE VIEW KORVA_FIS.V_TIPO_COMPONENTE_FRETE AS
  SELECT '01' CODIGO, 'Vale Pedágio' DESCRICAO, '01 - Vale Pedágio' DESCRITIVO FROM DUAL UNION ALL
  SELECT '02', 'Impostos, taxas e contribuições', '02 - Impostos, taxas e contribuições' FROM DUAL UNION ALL
  SELECT '03', 'Despesas (bancárias, meios de pagamento, outras)', '03 - Despesas (bancárias, meios de pagamento, outras)' FROM DUAL UNION ALL
  SELECT '04', 'Frete', '04 - Frete' FROM DUAL UNION ALL
  SELECT '99', 'Outros', '99 - Outros' FROM DUAL;
