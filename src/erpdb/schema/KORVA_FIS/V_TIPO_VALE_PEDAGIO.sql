-- Types of toll voucher (MDF-e tpValePed): the only codes its road modal takes.
CREATE OR REPLACE VIEW KORVA_FIS.V_TIPO_VALE_PEDAGIO AS
  SELECT '01' CODIGO, 'TAG' DESCRICAO, '01 - TAG' DESCRITIVO FROM DUAL UNION ALL
  SELECT '04', 'Leitura de placa', '04 - Leitura de placa' FROM DUAL;
