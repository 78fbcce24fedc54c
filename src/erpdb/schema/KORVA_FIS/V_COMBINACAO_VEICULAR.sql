-- Vehicle combinations of a toll voucher (MDF-e categCombVeic).
CREATE OR REPLACE VIEW KORVA_FIS.V_COMBINACAO_VEICULAR AS
  SELECT '02' CODIGO, 'Veículo Comercial 2 eixos' DESCRICAO, '02 - Veículo Comercial 2 eixos' DESCRITIVO FROM DUAL UNION ALL
  SELECT '04', 'Veículo Comercial 3 eixos', '04 - Veículo Comercial 3 eixos' FROM DUAL UNION ALL
  SELECT '06', 'Veículo Comercial 4 eixos', '06 - Veículo Comercial 4 eixos' FROM DUAL UNION ALL
  SELECT '07', 'Veículo Comercial 5 eixos', '07 - Veículo Comercial 5 eixos' FROM DUAL UNION ALL
  SELECT '08', 'Veículo Comercial 6 eixos', '08 - Veículo Comercial 6 eixos' FROM DUAL;
