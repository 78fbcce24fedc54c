-- Payment types of the freight (CT-e/MDF-e indPag).
CREATE OR REPLACE VIEW KORVA_FIS.V_TIPO_PAGAMENTO_FRETE AS
  SELECT 0 CODIGO, 'Pagamento a Vista' DESCRICAO, '0 - Pagamento a Vista' DESCRITIVO FROM DUAL UNION ALL
  SELECT 1, 'Pagamento a Prazo', '1 - Pagamento a Prazo' FROM DUAL;
