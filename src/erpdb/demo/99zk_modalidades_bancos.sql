-- The database-driven bank tabs' payment forms the modality form shows by
-- code, beside those of 99n: Banrisul's payment order and DARF, Safra's
-- cashier's cheque and its own slips, Sofisa's slips and PIX QR code, the
-- Sicoob and Sicredi forms of each page; a slip bar-code type of Banrisul
-- and of Sofisa.
INSERT INTO KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO)
  SELECT 41, '10', 'OP à Disposição', 'C', 1 FROM DUAL UNION ALL
  SELECT 41, '16', 'Tributo - DARF Normal', 'T', 0 FROM DUAL UNION ALL
  SELECT 422, 'CHQ', 'Cheque Administrativo', 'C', 1 FROM DUAL UNION ALL
  SELECT 422, 'CAB', 'Liquidação de Títulos Safra', 'B', 0 FROM DUAL UNION ALL
  SELECT 637, '30', 'Liquidação de Títulos do Próprio Banco', 'B', 0 FROM DUAL UNION ALL
  SELECT 637, '47', 'PIX QR Code', 'P', 0 FROM DUAL UNION ALL
  SELECT 748, '03', 'DOC/TED', 'C', 1 FROM DUAL UNION ALL
  SELECT 748, '11', 'Contas e Tributos com Código de Barras', 'T', 0 FROM DUAL UNION ALL
  SELECT 748, '16', 'Tributo - DARF Normal', 'T', 0 FROM DUAL UNION ALL
  SELECT 748, '30', 'Liquidação de Títulos do Próprio Banco', 'B', 0 FROM DUAL UNION ALL
  SELECT 748, '43', 'TED Mesma Titularidade', 'C', 1 FROM DUAL UNION ALL
  SELECT 756, '03', 'DOC/TED', 'C', 1 FROM DUAL UNION ALL
  SELECT 756, '30', 'Liquidação de Títulos do Próprio Banco', 'B', 0 FROM DUAL UNION ALL
  SELECT 756, '43', 'TED Mesma Titularidade', 'C', 1 FROM DUAL;
INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (9999901, 41, 'BOLETO BANRISUL', 1);
INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (9999902, 637, 'BOLETO SOFISA', 1);
